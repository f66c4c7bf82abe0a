// The five sections in order; each reader stops at the first fault and the load reports it.
#include "demo/content/project_loader.h"

#include "demo/content/section_readers.h"
#include "demo/content/texture_generator.h"

namespace lantern {

namespace {

bool ReadSelectionLists(StreamReader& reader, Project& project) {
    const int listCount = reader.U8();
    for (int i = 0; i < listCount && !reader.Failed(); ++i) {
        // A count byte sizes the list, and then each step reads five fields. A failed read in the
        // middle of a list still finishes that list, and the next list is not started.
        SelectionList list(reader.U8());
        for (SelectionStep& step : list) {
            step.mode = reader.U8();
            step.combine = reader.U8();
            step.a = reader.U16();
            step.b = reader.U16();
            step.c = reader.U16();
        }
        project.selectionLists.push_back(std::move(list));
    }
    return !reader.Failed();
}

} // namespace

LoadResult LoadProject(std::span<const uint8_t> stream, TextureWorkspace& workspace,
                       const LoadHooks& hooks) {
    LoadResult result;
    auto project = std::make_unique<Project>();
    StreamReader reader(stream);
    // The && chain skips every section after the first failure. The order matters because models
    // read textures and selection lists, and scenes look up models.
    const bool read =
        LoadTextureSection(reader, workspace, project->textures, hooks) &&
        ReadSelectionLists(reader, *project) && ReadModelSection(reader, *project, hooks) &&
        ReadSceneSection(reader, *project, hooks) && ReadTimelineSection(reader, *project);
    // bytesRead is set in both outcomes, so a failure can be located.
    result.bytesRead = reader.Position();
    if (!read) {
        result.error = reader.Error();
        // The partly built project is discarded, so result.project stays null.
        return result;
    }
    result.project = std::move(project);
    return result;
}

} // namespace lantern
