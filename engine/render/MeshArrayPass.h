#pragma once
// Sets up the client arrays that meshes sent from arrays use, once for a whole pass of
// drawing, and puts them back as they were when the pass ends. A mesh sent from its
// plan turns on what it needs and turns it back off afterwards; inside a pass whose
// arrays are already on, those changes are none, and OpenGL need not take up the arrays'
// state again for every mesh. Drawing one call per corner is not affected by them.
#include <GL/gl.h>

class MeshArrayPass {
public:
    // The vertex array on; the normal array on when the pass lights what it draws, else off.
    explicit MeshArrayPass(bool normals)
    {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        if (normals)
            glEnableClientState(GL_NORMAL_ARRAY);
        else
            glDisableClientState(GL_NORMAL_ARRAY);
    }
    ~MeshArrayPass() { glPopClientAttrib(); }
    MeshArrayPass(const MeshArrayPass&) = delete;
    MeshArrayPass& operator=(const MeshArrayPass&) = delete;
};
