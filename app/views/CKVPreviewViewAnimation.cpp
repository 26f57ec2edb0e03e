// The picture view's animation generation and picture effects.
#include "views/CKVPreviewView.h"

#include "document/CKorvaneDoc.h"
#include "document/DocumentBars.h"
#include "picturedata/CBitmapData.h"
#include "picturedata/CBitmapEffect.h"
#include "picturedata/CBitmapEffectList.h"
#include "picture/CEditEffectsListDlg.h"
#include "picture/ChangeEffects.h"
#include "picture/DimensionEffects.h"
#include "picture/ParameterEffects.h"
#include "picturedata/PictureEstimates.h"
#include "picture/PlainEffects.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"

#include "imaging/PictureFile.h"
#include "ui/CProgressTextWindow.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <cstdio>
#include <memory>
#include <new>
#include <utility>

namespace {

// The effect of an effect command, and whether it has a parameter dialog.
std::unique_ptr<CBitmapEffect> MakeEffect(int command, bool* hasDialog)
{
    *hasDialog = true;
    // An unknown command gives nullptr with hasDialog left true, so callers must test the pointer
    // before they trust the flag.
    switch (command) {
    case 32975: return std::make_unique<CEmbossEffect>();
    case 32976: *hasDialog = false; return std::make_unique<CReverseEffect>();
    case 32977: *hasDialog = false; return std::make_unique<CFlipEffect>();
    case 32978: *hasDialog = false; return std::make_unique<CInvertEffect>();
    case 32979: return std::make_unique<CBlurEffect>();
    case 32980: return std::make_unique<CMosaicEffect>();
    case 32981: return std::make_unique<CPosterizeEffect>();
    case 32982: return std::make_unique<CReduceNoiseEffect>();
    case 32983: return std::make_unique<CSharpenEffect>();
    case 32984: return std::make_unique<CAddNoiseEffect>();
    case 32985: return std::make_unique<CBrightnessEffect>();
    case 32986: return std::make_unique<CContrastEffect>();
    case 32987: return std::make_unique<CHueEffect>();
    case 32988: return std::make_unique<CSaturationEffect>();
    case 32989: *hasDialog = false; return std::make_unique<CGrayScaleEffect>();
    case 32990: return std::make_unique<CGammaCorrectEffect>();
    default: return nullptr;
    }
}

} // namespace

void CKVPreviewView::KeepProgressResponsive()
{
    // Does nothing when there is no main window or it has no progress window, so a job step can
    // call this at any time.
    if (DocumentBars* main = DocumentBars::OfMainWindow())
        if (CProgressTextWindow* progress = main->GetProgressWindow())
            progress->KeepResponsive();
}

// Raises the cancel flag that the generation loops poll between renders. The kept closure is run
// by OnGenerateAnimation through CallAfter at its very end, so the close never runs inside the
// generation's own call stack.
bool CKVPreviewView::CloseAfterGeneration(std::function<void()> close)
{
    if (!(m_flags & kGenerating))
        return false;
    s_cancel = 1;
    // Only the first close is kept. A second one during the same generation is dropped, yet still
    // answered with true, because a close is already pending.
    if (!m_closeAfterGeneration)
        m_closeAfterGeneration = std::move(close);
    return true;
}

void CKVPreviewView::OnMainWindowClose(wxCloseEvent& event)
{
    // The documents would close with their views under the generation: the window waits.
    wxWeakRef<wxWindow> window(dynamic_cast<wxWindow*>(event.GetEventObject()));
    // Whether the close could be refused is remembered, so that the repeated Close is of the same
    // kind. The weak reference turns null if the window is destroyed before the closure runs.
    const bool force = !event.CanVeto();
    if (CloseAfterGeneration([window, force] {
            if (window)
                window->Close(force);
        })) {
        // Veto is allowed only on an event that can be vetoed. A forced close is held back just by
        // returning without Skip, which keeps the event from later handlers.
        if (event.CanVeto())
            event.Veto();
        return;
    }
    event.Skip();
}

void CKVPreviewView::OnGenerateAnimation()
{
    ResetFrames();
    CKorvaneDoc* doc = Doc();
    if (!doc || !doc->IsRenderingPrepared())
        return;
    // The check adds the still preview's need to the estimate for the whole animation. Answering
    // No falls back to the still preview, before any flag, tab or progress state has changed.
    if (!picture::MemoryAvailableFor(double(m_previewMemoryNeed) + double(m_animationMemoryEstimate)) &&
        AppMessageBoxId(kAnimationMemoryLow, wxYES_NO | wxICON_EXCLAMATION, m_window) == wxNO) {
        GeneratePreviewFrame();
        Redraw();
        return;
    }
    CAnimationParameters& parameters = *doc->GetAnimationParameters();
    DocumentBars* main = DocumentBars::OfMainWindow();
    if (main)
        main->EnableModeTabs(false);
    // Cleared before the progress gets its address: a value left over from an earlier cancel would
    // end both render loops before their first frame.
    s_cancel = 0;
    doc->BeginProgress(true, &s_cancel);
    if (m_window)
        m_window->SetFocus();
    // From here until the flag is cleared, OnEscape and CloseAfterGeneration act on this run by
    // setting s_cancel.
    m_flags |= kGenerating;
    // Bound only while frames are being made, so at other times closing the main window does not
    // pass through this handler.
    if (main)
        main->GetMainWindow()->Bind(wxEVT_CLOSE_WINDOW, &CKVPreviewView::OnMainWindowClose, this);
    m_currentFrame = -1;
    ShowFrame(0, true);
    // Every frame stays in memory until the reel is done, and the system grants memory it
    // does not have and then ends the program: so the memory one more frame needs is asked
    // for before each frame, and a reel that outgrows it stops as a failed allocation does.
    bool outOfMemory = false;
    try {
        if (parameters.IsCyclicLoopAnimation() && parameters.ShouldDoMotionBlur()) {
            // The end of the cycle fills the accumulation, so that frame 0 carries the
            // blur trail of the frames before it.
            doc->SetProgressTextId(kGeneratingFirstFrameBlur);
            // With 30 frames and a decay rate of 5, slots 25 to 29 are rendered without a bitmap,
            // and only slot 25 resets the accumulation. A rate of 40 gives -10, which is raised to
            // 0, so the whole cycle is rendered once beforehand.
            const int first = m_frameCount - int(parameters.GetMotionBlurDecayRate());
            for (int k = std::max(first, 0); k < m_frameCount && !s_cancel; ++k)
                RenderSlot(picture::SlotUnitTime(parameters, k), nullptr, k == std::max(first, 0) ? 1 : 0);
        }
        for (int i = 0; i < m_frameCount && !s_cancel; ++i) {
            if (!picture::MemoryAvailableFor(double(m_previewMemoryNeed))) {
                outOfMemory = true;
                break;
            }
            char text[96];
            // The resource text serves as the format string, so it must hold two int conversions,
            // the frame number first and the count second. Longer text is cut to fit the buffer.
            std::snprintf(text, sizeof text, LoadAppString(kGeneratingFrame).c_str(), i + 1, m_frameCount);
            doc->SetProgressText(text);
            CLeadBitmap& slot = *m_frames[std::size_t(i)];
            // A stop asked for inside the frame ends the reel at once: the frame is not
            // whole, and nothing partial stays.
            if (!RenderSlot(picture::SlotUnitTime(parameters, i), &slot.GetBitmap(), 0)) {
                s_cancel = 1;
                break;
            }
            // Colour settings come first and the effects then work on the adjusted picture.
            // Swapping the two would change the result.
            doc->ApplyPictureColorSettings(&slot.GetBitmap());
            ReapplyEffects(&slot.GetBitmap());
            // A cancel can also arrive while the effects run, so the flag is tested again before
            // the slot is shown as finished.
            if (s_cancel)
                break;
            UpdateFrameThumbnail(i, true);
            slot.GetBitmap().disposal = 2;
            slot.GetBitmap().delay = picture::FrameDelay(parameters.GetFrameRate(), i);
            InvalidateShown();
            ShowFrame(i, true);
        }
    } catch (const std::bad_alloc&) {
        // Covers the blur pass as well as the frames. A thrown allocation failure and a failed
        // memory check end in the same message and the same cancel path.
        outOfMemory = true;
    }
    if (outOfMemory) {
        AppMessageBoxId(kAnimationFailed, wxOK | wxICON_EXCLAMATION, m_window);
        s_cancel = 1;
    }
    if (main)
        main->GetMainWindow()->Unbind(wxEVT_CLOSE_WINDOW, &CKVPreviewView::OnMainWindowClose, this);
    doc->EndProgress();
    if (main)
        main->EnableModeTabs(true);
    if (s_cancel) {
        // Nothing partial stays: the still preview again.
        m_flags &= ~kGenerating;
        ResetFrames();
        GeneratePreviewFrame();
    } else {
        // The last frame supplies the size and, at 8 bits, the global palette for the default save
        // options. At other depths the palette stays empty.
        const platform::Bitmap& last = m_frames.back()->GetBitmap();
        platform::SaveOptions options = platform::GetDefaultSaveOptions();
        options.globalWidth = last.Width();
        options.globalHeight = last.Height();
        options.loopCount = 0;
        options.background = 0xFF0000;
        options.loop = parameters.IsCyclicLoopAnimation() != 0;
        options.globalPalette = doc->GetBitmapData()->m_colorDepth == 8;
        options.palette.clear();
        if (options.globalPalette)
            options.palette.assign(last.Palette().begin(), last.Palette().end());
        platform::SetDefaultSaveOptions(options);
        m_flags &= ~kGenerating;
        // Tells the effect and undo handlers that generated frames exist and must be dropped
        // before the picture changes.
        m_flags |= kFramesReady;
        m_currentFrame = -1;
        ShowFrame(0, true);
    }
    InvalidateShown();
    if (m_window) {
        // Refresh only marks the window for painting, without erasing it. Update then paints at
        // once instead of waiting for the event loop.
        m_window->Refresh(false);
        m_window->Update();
    }
    // A close asked for while generating comes now, after the command has returned.
    if (m_closeAfterGeneration && wxTheApp)
        wxTheApp->CallAfter(std::exchange(m_closeAfterGeneration, nullptr));
}

void CKVPreviewView::ApplyEffect(CBitmapEffect* effect, platform::Bitmap* bitmap, bool append)
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return;
    // No cancel flag is passed, so unlike a generation this progress has nothing to set for a
    // stop.
    doc->BeginProgress(false, nullptr);
    doc->ApplyBitmapEffect(effect, bitmap, append);
    InvalidateShown();
    // With append false the shown picture is only invalidated, and redrawing is left to the
    // caller.
    if (append)
        Redraw();
    doc->EndProgress();
}

void CKVPreviewView::MarkTransparency(CLeadBitmap& slot)
{
    CKorvaneDoc* doc = Doc();
    const CBitmapData& settings = *doc->GetBitmapData();
    platform::Bitmap& bitmap = slot.GetBitmap();
    if (settings.m_pictureType == CBitmapData::typeGif && settings.m_transparent) {
        int index = doc->GetTransparentIndex();
        // An optimized palette has no fixed place for the background, so the nearest entry is
        // looked up in this slot's own palette. The index can therefore differ from slot to slot.
        if (settings.m_palette == CBitmapData::paletteOptimized) {
            const CColor& background = doc->GetRenderBackground();
            index = CKorvaneDoc::FindNearestPaletteIndex(background.GetRGBColorRef(), &bitmap);
        }
        bitmap.transparent = true;
        // The colour is stored as a palette index on top of a marker base: index 5 becomes base +
        // 5, and a negative index is taken as 0.
        bitmap.transparentColor = platform::kPaletteIndexColor + platform::ColorRef(std::max(index, 0));
    } else {
        bitmap.transparent = false;
    }
}

// Rebuilds the working slot from the separately kept picture and runs the effects on that fresh
// copy, so repeated calls do not pile effects on top of each other.
void CKVPreviewView::RestoreWorkingFrame()
{
    if (!m_workingPicture.IsAllocated()) {
        GeneratePreviewFrame();
        return;
    }
    CLeadBitmap* slot = GetFrame(m_workingFrame);
    if (!slot)
        return;
    slot->GetBitmap().Free();
    slot->GetBitmap() = m_workingPicture.GetBitmap();
    // Marked before the effects run, so the background is matched against colours they have not
    // yet altered.
    MarkTransparency(*slot);
    ReapplyEffects(&slot->GetBitmap());
    InvalidateShown();
    m_currentFrame = -1;
    ShowFrame(m_workingFrame, true);
    UpdateFrameThumbnail(m_workingFrame, true);
}

void CKVPreviewView::OnEffectCommand(int command)
{
    bool hasDialog = true;
    std::unique_ptr<CBitmapEffect> effect;
    // This first object only shows whether the command is known and has a dialog, and is destroyed
    // at once.
    if (MakeEffect(command, &hasDialog) == nullptr)
        return;
    if (hasDialog) {
        effect = MakeEffect(command, &hasDialog);
        // The dialog comes before anything is dropped, so cancelling it leaves the generated
        // frames as they were.
        if (!effect->EditParameters())
            return;
    }
    // The effect changes every generated frame: they go, and the working frame comes back.
    if (m_flags & kFramesReady) {
        ResetFrames();
        RestoreWorkingFrame();
    }
    if (!hasDialog)
        effect = MakeEffect(command, &hasDialog);
    CLeadBitmap* slot = GetFrame(m_workingFrame);
    if (!slot || !slot->IsAllocated()) {
        // No working picture yet: render it first, so that the effect has a picture.
        RestoreWorkingFrame();
        // Fetched again because the restore may have filled or replaced the slot since the first
        // lookup.
        slot = GetFrame(m_workingFrame);
    }
    // Ownership of the effect passes on with release. Only the new effect is applied here, as the
    // earlier ones are already in the slot's picture.
    ApplyEffect(effect.release(), slot ? &slot->GetBitmap() : nullptr, true);
    UpdateFrameThumbnail(m_workingFrame, true);
}

// An effect is not reversed. The last one leaves the list and the rest are replayed on the kept
// picture: after blur, emboss and invert, undo replays blur and emboss.
void CKVPreviewView::OnUndoLastEffect()
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return;
    CBitmapEffectList* list = doc->GetBitmapEffectList();
    if (list->IsEmpty())
        return;
    // The removed effect belongs to this method, which deletes it. It must be off the list before
    // RestoreWorkingFrame replays what remains.
    delete list->RemoveTail();
    if (m_flags & kFramesReady)
        ResetFrames();
    doc->SetModified(true, false);
    RestoreWorkingFrame();
    Redraw();
}

void CKVPreviewView::OnEffectsList()
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return;
    CEditEffectsListDlg dialog(doc->GetBitmapEffectList(), m_window);
    const int result = dialog.ShowModal();
    // Both ways of accepting the dialog count, but without a change the generated frames are kept
    // and the document is not marked modified.
    if ((result == wxID_OK || result == CEditEffectsListDlg::kDoneId) && dialog.m_changed)
        EffectsListEdited();
}

void CKVPreviewView::EffectsListEdited()
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return;
    if (m_flags & kFramesReady)
        ResetFrames();
    doc->SetModified(true, false);
    RestoreWorkingFrame();
    Redraw();
}

void CKVPreviewView::OnEscape()
{
    // Generation and printing share s_cancel, while a still picture has its own flag. Esc only
    // raises them, and the running work stops when it next looks.
    if ((m_flags & kGenerating) || s_printing)
        s_cancel = 1;
    if (m_flags & kRenderingStill)
        m_stillCancel = 1;
}
