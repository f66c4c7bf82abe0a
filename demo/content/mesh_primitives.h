// The primitive generators: cube, sphere, cylinder, grid, arc, sweep and scatter, each
// building vertices and faces in a unit-sized object space.
#pragma once

#include "demo/content/model.h"

#include <vector>

namespace lantern {

void GenerateCube(Mesh& mesh);
void GenerateSphere(Mesh& mesh, int rings, int segments);
void GenerateCylinder(Mesh& mesh, int segments, int heightSegments, bool caps);
void GenerateGrid(Mesh& mesh, int cellsAcross, int cellsDeep);
void GenerateArc(Mesh& mesh, int segments, int sweepDegrees);
void GenerateSweep(MeshObject& sweep, const MeshObject& path, const MeshObject& profile);
void GenerateScatter(Mesh& mesh, const MeshObject& base, int widthParameter, int bladesPerFace,
                     int heightParameter);

// Builds the object's primitive from its type and parameters (objects it names are looked up
// in `objects`), then applies its UV mapping and shading override.
void GenerateObject(MeshObject& object, const std::vector<MeshObject>& objects);

} // namespace lantern
