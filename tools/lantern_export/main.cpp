// lantern-export: turns the demo's data into files people can look at.
#include "tools/lantern_export/export_content.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if ((command == "textures" || command == "meshes") && argc == 4) {
        return command == "textures" ? lantern::tools::RunTexturesCommand(argv[2], argv[3])
                                     : lantern::tools::RunMeshesCommand(argv[2], argv[3]);
    }
    std::cerr << "usage: lantern-export textures STREAM.bin OUTDIR\n"
                 "       lantern-export meshes STREAM.bin OUTDIR\n";
    return 1;
}
