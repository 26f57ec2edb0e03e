#pragma once
// The animation time-line bar of the animation editor: the docking tool window that
// holds the time line (control 33005) of the selected object's animations, with a
// 5-pixel margin on every side. The animation view and the document attach the
// document's parameters and the selected object through it, ask it to refresh, and use
// it for key-frame steps. The time line is enabled while the parameters have a run time
// above 0, or while it shows an object.
#include "timeline/CAnimationTimeLine.h"
#include "bars/CKVControlBar.h"

class C3DObject;
class CAnimationParameters;
class CAnimationPropertyBar;
class wxUpdateUIEvent;

class CAnimationToolbar : public CKVControlBar {
    wxDECLARE_CLASS(CAnimationToolbar);

public:
    // The smallest nominal size.
    static constexpr int kMinimumSize = 192;
    // Bar style bits the bar adds: tool tips, fly-by status text, dynamic sizing.
    enum : long {
        kStyleToolTips = 0x0010,
        kStyleFlyBy = 0x0020,
        kStyleSizeDynamic = 0x0400,
    };

    CAnimationToolbar();
    ~CAnimationToolbar() override;

    // Makes the bar 3 x size + 12 by size + 12 pixels (size at least 192) with the time
    // line inside it, disabled, its cursor at 0. True.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // The property bar that hears of the object and of the selected row.
    void SetPropertyBar(CAnimationPropertyBar* bar);
    CAnimationPropertyBar* GetPropertyBar() const { return m_propertyBar; }
    // Hands the parameters, with the cursor at a fraction of the run time, to the time
    // line, enabling it only for a run time above 0.
    void SetAnimationParameters(CAnimationParameters* parameters, double fraction);
    CAnimationParameters* GetAnimationParameters() const { return m_parameters; }
    // The cursor's time as a fraction of the run time (0 for no run time).
    double GetCurrentFraction() const;
    // Shows an object's animations and tells the property bar; the property bar's
    // answer. Without an object the time line stays enabled only with parameters.
    int SetObject(C3DObject* object);
    C3DObject* GetObject() const { return m_object; }
    // Enables the time line by the run time again and has it follow the parameters.
    void RefreshTimeLine();
    // Rebuilds the rows after the shown object's animations changed.
    void RefreshRows();
    void EnableTimeLine(bool enable);
    void GoToNextKeyFrame();
    void GoToPreviousKeyFrame();
    void UpdateNextKeyFrame(wxUpdateUIEvent& event);
    void UpdatePreviousKeyFrame(wxUpdateUIEvent& event);

    CAnimationTimeLine& GetTimeLine() { return m_timeLine; }
    int GetNominalSize() const { return m_size; }
    bool IsCreated() const { return m_created; }

private:
    void OnSize(wxSizeEvent& event);

    CAnimationTimeLine m_timeLine;
    int m_size = 0;
    bool m_created = false;
    CAnimationParameters* m_parameters = nullptr;
    CAnimationPropertyBar* m_propertyBar = nullptr;
    int m_width = 0;
    int m_height = 0;
    C3DObject* m_object = nullptr;
};
