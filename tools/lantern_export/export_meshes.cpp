// `lantern-export meshes`: each model's triangles exactly as its compile emits them (group
// instances expanded, transforms applied, modifiers done), as OUTDIR/model_<model id>.obj.
// The environment pass repeats geometry already written and is left out.
#include "demo/content/model_compiler.h"
#include "tools/lantern_export/export_content.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace lantern::tools {

namespace {

// One entry for each vertex received outside the environment pass; uv is present only when a
// texture coordinate was given just before that vertex.
struct ObjCorner {
    Vec3 position;
    Vec3 normal;
    std::optional<Uv> uv;
};

// Collects the corners of every emitted triangle; GL-style current normal and UV.
class ObjRecorder final : public ModelRecorder {
public:
    std::vector<ObjCorner> corners;

    // Each new list starts recording again, so an environment pass suppresses vertices only until
    // the next list opens.
    void OpenList(int) override { m_environmentPass = false; }
    void CloseList() override {}
    void BeginBatch() override {}
    void EndBatch() override {}
    void SetColour(const std::array<uint8_t, 4>&) override {}
    void DisableTexture() override {}
    void BindTexture(const Texture&) override {}
    void SetBlend(uint32_t, uint32_t) override {}
    void StartEnvironmentPass(const Texture&) override { m_environmentPass = true; }
    void BindEnvironmentTexture(const Texture&) override {}
    void SetCulling(bool) override {}
    void SetCullSide(bool) override {}
    void SetAlphaReference(uint8_t) override {}
    // As in GL, the normal is stored normalised and persists, applying to every following vertex
    // until it is replaced.
    void Normal(const Vec3& normal) override { m_normal = Normalize(normal); }
    void TexCoord(const Uv& uv) override { m_uv = uv; }
    void Vertex(const Vec3& position) override {
        if (!m_environmentPass) {
            corners.push_back({position, m_normal, m_uv});
        }
        // Unlike the normal, a UV is used by the next vertex only, so an untextured corner after a
        // textured one gets no vt line.
        m_uv.reset();
    }

private:
    bool m_environmentPass = false;
    Vec3 m_normal{0, 0, 1};
    std::optional<Uv> m_uv;
};

// Writes every corner as its own v and vn line, so corner k has index k + 1 in both lists; vt
// lines exist only for corners with a UV. For example, if only the second corner has a UV, the
// face is "f 1//1 2/1/2 3//3".
bool WriteObj(const std::filesystem::path& path, int modelId,
              const std::vector<ObjCorner>& corners) {
    std::ofstream out(path);
    if (!out) {
        return false;
    }
    out << "# model " << modelId << "\n";
    for (const ObjCorner& c : corners) {
        out << "v " << c.position.x << ' ' << c.position.y << ' ' << c.position.z << '\n';
    }
    for (const ObjCorner& c : corners) {
        out << "vn " << c.normal.x << ' ' << c.normal.y << ' ' << c.normal.z << '\n';
    }
    size_t uvCount = 0;
    std::vector<size_t> uvIndex(corners.size(), 0);
    for (size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].uv) {
            out << "vt " << (*corners[i].uv)[0] << ' ' << (*corners[i].uv)[1] << '\n';
            uvIndex[i] = ++uvCount;
        }
    }
    // Corners are taken three at a time as triangles; one or two leftover corners at the end
    // produce no face.
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        out << 'f';
        for (size_t k = i; k < i + 3; ++k) {
            out << ' ' << k + 1 << '/';
            if (uvIndex[k] != 0) {
                out << uvIndex[k];
            }
            out << '/' << k + 1;
        }
        out << '\n';
    }
    // The stream's state after all the writes becomes the result, so a failed write is reported
    // even when opening the file succeeded.
    return static_cast<bool>(out);
}

} // namespace

// LoadStreamFile prints its own error line, so a null project just returns exit code 1.
int RunMeshesCommand(const std::string& streamPath, const std::string& outputDirectory) {
    const std::unique_ptr<Project> project = LoadStreamFile(streamPath, {});
    if (!project) {
        return 1;
    }
    std::error_code created;
    // Errors from creating the directory are ignored here; if the directory is missing, the first
    // WriteObj fails and its path is reported.
    std::filesystem::create_directories(outputDirectory, created);
    for (Model& model : project->models) {
        ObjRecorder recorder;
        CompileModel(model, recorder);
        const std::filesystem::path path =
            std::filesystem::path(outputDirectory) / ("model_" + std::to_string(model.id) + ".obj");
        if (!WriteObj(path, model.id, recorder.corners)) {
            std::cerr << "lantern-export: cannot write " << path.string() << '\n';
            // Stops at the first model that cannot be written, leaving any earlier OBJ files in
            // place.
            return 1;
        }
    }
    return 0;
}

} // namespace lantern::tools
