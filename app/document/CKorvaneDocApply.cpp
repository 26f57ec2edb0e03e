// "Apply Now" of the three editor modes: the property bar's command writes its pages, the
// selection's geometry is rebuilt with progress in the status bar, and the document is
// marked changed.
#include "document/CKorvaneDoc.h"

#include "document/DocumentApply.h"
#include "dialogs/AppMessageBox.h"
#include "ui/CProgressTextWindow.h"

#include <wx/defs.h>

#include <new>

namespace {

constexpr unsigned kGeometryOutOfMemory = 3060;

} // namespace

void CKorvaneDoc::ApplySceneSettings(DocumentApply* apply)
{
    // The scene editor's property bar writes its pages into the selected text or into
    // the camera and scene first; its pages commit even when the shown page refused a
    // value.
    if (apply)
        apply->Apply();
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
            if (apply && !stopped) {
                apply->Keep();
            } else if (apply && apply->Rollback()) {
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
        if (apply)
            apply->Rollback();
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

void CKorvaneDoc::ApplyAnimationSettings(DocumentApply* apply)
{
    // The animation property bar writes its pages; the document changed whether or not
    // the shown page took its value.
    if (apply) {
        apply->Apply();
        apply->Keep();
    }
    SetModified(true, true);
    m_flags |= kSettingsChanged;
}

void CKorvaneDoc::ApplyPreviewSettings(DocumentApply* apply)
{
    // The picture editor's property bar writes its pages unless the shown page refuses
    // a value, and tells whether the rendered picture changes; without that bar nothing
    // of the picture changed.
    bool pictureChanged = false;
    if (apply) {
        if (!apply->Apply())
            return;
        pictureChanged = apply->ChangesPicture();
        apply->Keep();
    }
    SetModified(true, pictureChanged);
    m_flags |= kSettingsChanged;
}
