#pragma once
// The matrix that takes a vertex of the current drawing to its clip coordinates: OpenGL's
// current projection times its current model-view, column after column as OpenGL keeps
// matrices. What the culls foresee of the renderer's work starts from it.
#include <array>

using ClipMatrix = std::array<double, 16>;

// Projection x model-view of the current OpenGL context.
ClipMatrix CurrentClipMatrix();
