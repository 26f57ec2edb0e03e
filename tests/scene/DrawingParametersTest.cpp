// The drawing record: mode setters and the termination poll.
#include "render/CDrawingParameters.h"
#include "system/Event.h"

#include <gtest/gtest.h>

TEST(DrawingParameters, ModeSettersReplaceTheLowByte)
{
    struct Case {
        const char* steps;
        void (*apply)(CDrawingParameters&);
        std::uint32_t flags;
    };
    // Outline (0x04) is a subset of the bits of extents box (0x0C), so the first case passes only
    // if the setter clears the old mode before it sets the new one. Selecting lies above the low
    // byte but still removes the render mode, while show lights (0x100) is no mode and stays.
    const Case cases[] = {
        {"extents box, then outline", [](CDrawingParameters& p) { p.SetExtentsBox(); p.SetOutline(); }, 0x04},
        {"outline, then extents box", [](CDrawingParameters& p) { p.SetOutline(); p.SetExtentsBox(); }, 0x0C},
        {"render, then selecting", [](CDrawingParameters& p) { p.SetRender(); p.SetSelecting(); }, 0x2000000},
        {"show lights survives a mode", [](CDrawingParameters& p) { p.SetShowLights(); p.SetFastRender(); }, 0x102},
    };
    for (const Case& c : cases) {
        CDrawingParameters parameters;
        c.apply(parameters);
        EXPECT_EQ(parameters.GetFlags(), c.flags) << c.steps;
    }
}

TEST(DrawingParameters, TheTerminationEventIsPolledWithoutWaiting)
{
    CDrawingParameters parameters;
    EXPECT_EQ(parameters.ShouldTerminate(), 0) << "no event never asks to stop";
    platform::Event manual;
    parameters.SetTerminationEvent(&manual);
    EXPECT_EQ(parameters.ShouldTerminate(), 0);
    manual.Set();
    EXPECT_EQ(parameters.ShouldTerminate(), 1);
    EXPECT_EQ(parameters.ShouldTerminate(), 1) << "a manual-reset event stays raised";
    // The event is still raised here, so the 0 below shows that this flag overrides it.
    parameters.SetNoTerminate();
    EXPECT_EQ(parameters.ShouldTerminate(), 0);

    platform::Event automatic(platform::Event::Mode::autoReset);
    CDrawingParameters copy(parameters);
    // The copy is made from a record that refuses to terminate, so the flag is cleared before its
    // event can count.
    copy.ClearNoTerminate();
    copy.SetTerminationEvent(&automatic);
    automatic.Set();
    EXPECT_EQ(copy.ShouldTerminate(), 1);
    EXPECT_EQ(copy.ShouldTerminate(), 0) << "an auto-reset event is lowered by the poll that sees it";
    // Giving the copy another event must leave the original's pointer alone.
    EXPECT_EQ(parameters.GetTerminationEvent(), &manual);
}
