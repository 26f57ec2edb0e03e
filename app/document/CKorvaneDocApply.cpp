// "Apply Now" of the three editor modes: the bars commit their pages, the selection's
// geometry is rebuilt with progress in the status bar, and the document is marked
// changed.
#include "document/CKorvaneDoc.h"

#include "document/DocumentBars.h"
#include "dialogs/AppMessageBox.h"
#include "ui/CProgressTextWindow.h"

#include <wx/defs.h>

#include <new>

namespace {

constexpr unsigned kGeometryOutOfMemory = 3060;

} // namespace

void CKorvaneDoc::ApplySceneSettings()
{
    // The scene editor's property bar writes its pages into the selected text or into
    // the camera and scene first.
    DocumentBars* bars = GetBars();
    if (bars)
        bars->ApplySceneProperties();
    try {
        if (m_selection) {
            int stop = 0;
            int built = 0;
            {
                // Esc or the progress window's Cancel stops a text's build between its
                // characters (the progress holds every other click and key off).
                BeginProgress(true, &stop);
                ShowProgressControl();
                built = m_selection->CommitChanges(GetProgressWindow());
                EndProgress();
            }
            const bool stopped = stop && !built;
            if (bars && bars->EndTextApply(stopped) && stopped) {
                // The text is as it was before Apply: the document has not changed.
                UpdateAllViews();
                return;
            }
        }
        if (m_firstObjectPending) {
            ZoomAllViewsToExtents();
            RefreshToolbarPreviews();
            m_firstObjectPending = 0;
        } else {
            SceneChanged();
        }
    } catch (const std::bad_alloc&) {
        EndProgress();
        // A text that could not be built in full goes back to what it was.
        if (bars)
            bars->EndTextApply(true);
        AppMessageBoxId(kGeometryOutOfMemory, wxOK | wxICON_EXCLAMATION);
    }
    SetModified(true, true);
    m_flags |= kSettingsChanged;
}

void CKorvaneDoc::ZoomAllViewsToExtents()
{
    // Every view frames the scene: the views share the document's camera.
    m_camera.ZoomExtents(GetCurrentAnimationTime());
    SetModified(true, true);
    UpdateAllViews();
}

void CKorvaneDoc::ApplyAnimationSettings()
{
    // The animation property bar applies its pages and the time line takes the new
    // parameters.
    if (DocumentBars* bars = GetBars())
        bars->ApplyAnimationProperties();
    SetModified(true, true);
    m_flags |= kSettingsChanged;
}

void CKorvaneDoc::ApplyPreviewSettings()
{
    // The picture editor's property bar answers whether the rendered picture changes
    // and applies its pages; without that bar nothing of the picture changed.
    bool pictureChanged = false;
    if (DocumentBars* bars = GetBars(); bars && !bars->ApplyPictureProperties(pictureChanged))
        return;
    SetModified(true, pictureChanged);
    m_flags |= kSettingsChanged;
}
