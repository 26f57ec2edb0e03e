#pragma once
// What the views suite shares: a wx session under the X display with a fresh profile
// for each test, OpenGL windows' pixels read back, and frames to put windows in.
#include "support/GLWindowPixels.h"
#include "support/ProfileInTempDir.h"
#include "support/TestPaths.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/glcanvas.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>

namespace viewstest {

class ViewsFixture : public test::WxSuiteTestOn<test::ProfileInTempDir, test::WxSpan::Process> {
protected:
    void SetUp() override
    {
        WxSuiteTestOn::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
};

// An OpenGL window's last frame (tests/support).
using test::ReadWindowPixels;
// Saves a picture under the test output folder for a person to look at.
void SavePicture(const wxImage& image, const std::string& name);
// The box around a picture's pixels that differ from its top left pixel; empty when
// none does.
wxRect DrawnBox(const wxImage& image);

// Makes the toolkit start at twice the screen's scale, as a screen of high density
// does. It takes effect only before the toolkit starts: a test using it needs a process
// of its own, as ctest gives each test.
constexpr double kTwiceTheScale = 2.0;
void StartAtTwiceTheScale();

} // namespace viewstest
