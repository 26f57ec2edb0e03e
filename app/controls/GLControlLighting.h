#pragma once
// The lighting of the small OpenGL controls: the material of their one lit shape, and
// light 0 shining from the upper right, fixed to the eye.
#include "color/CGLColor.h"

// Makes the material current on front and back faces, in the order ambient, diffuse,
// specular, shininess, emission.
void SetControlMaterial(const CGLColor& material);

// Light 0 from (10, 10, 10) towards the origin, ambient 0.3 and diffuse 0.7, with this
// specular grey and spot cut-off, spot exponent 128; set with the model-view matrix
// loaded with the identity, so that it stays fixed to the eye.
void SetEyeLight(float specular, float spotCutoff);
