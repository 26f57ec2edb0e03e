#pragma once
// The scene editor's view with the red material library in place of the program's: for
// the tests that drop a material on the view, by hand-made payloads or from the gallery.
#include "views/RedMaterialLibrary.h"
#include "views/ViewFixture.h"

#include <memory>

namespace viewstest {

class RedMaterialViewFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_library = std::make_unique<RedMaterialLibrary>();
    }
    void TearDown() override
    {
        m_library.reset();
        ViewFixture::TearDown();
    }
    // How many of an object's own surface slots hold the red material.
    int SlotsWithRed(C3DObject* object) const { return m_library->SlotsWithRed(object); }

    std::unique_ptr<RedMaterialLibrary> m_library;
};

} // namespace viewstest
