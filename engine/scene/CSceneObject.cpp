/*
 * Keeps a scene's settings, lights and saved views through construction, copying, undo, storage
 * and drawing. The light list is filled by the constructors or by a read, and from then on the
 * in-use bit decides which lights count as present. Serialize picks a reader by version word, and
 * the readers share the same light and view loops; the oldest layout has an entry point of its
 * own. Lights and views are held as plain pointers, so each path that replaces or drops one also
 * deletes it.
 */
#include "scene/CSceneObject.h"

#include "afx/CArchive.h"
#include "afx/Exceptions.h"
#include "material/CMaterial.h"
#include "material/CMaterialCategoryList.h"
#include "render/CDrawingParameters.h"
#include "render/CProjection.h"
#include "scene/CLightObject.h"

#include <GL/gl.h>

#include <vector>

KV_IMPLEMENT_SERIAL(CSceneObject, C3DObject, 6)

// ---- Construction and copying ----

CSceneObject::CSceneObject()
{
    SetDefaultColors();
    CreateLights();
}

CSceneObject::CSceneObject(const CSceneObject& other) : C3DObject(other)
{
    SetDefaultColors();
    // CopyAll assigns light to light and adds none, so the list must be filled first. The count is
    // still the default 8 here, because the other scene's maximum arrives only with CopyAll.
    CreateLights();
    CopyAll(other);
}

CSceneObject::CSceneObject(const CSceneObject& other, int withLights) : C3DObject(other)
{
    SetDefaultColors();
    if (withLights) {
        CreateLights();
        CopyAll(other);
    } else {
        CopyNoLights(other);
    }
}

CSceneObject& CSceneObject::operator=(const CSceneObject& other)
{
    if (this != &other) {
        C3DObject::operator=(other);
        CopyAll(other);
    }
    return *this;
}

CSceneObject::~CSceneObject()
{
    DestroyLights();
    DestroySavedViews();
}

void CSceneObject::SetDefaultColors()
{
    m_backgroundColor.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_globalAmbientColor.SetColor(0.2f, 0.2f, 0.2f, 1.0f);
    m_shadowColor.SetColor(0.25f, 0.25f, 0.25f, 0.5f);
}

void CSceneObject::CopyNoLights(const CSceneObject& other)
{
    if (this == &other)
        return;
    m_backgroundColor = other.m_backgroundColor;
    m_backgroundFillStyle = other.m_backgroundFillStyle;
    m_backgroundHorizontalLocation = other.m_backgroundHorizontalLocation;
    m_backgroundVerticalLocation = other.m_backgroundVerticalLocation;
    m_backdrop = other.m_backdrop;
    m_sceneFlags = other.m_sceneFlags;
    m_globalAmbientColor = other.m_globalAmbientColor;
    // Only the number is taken over; the light list keeps its present length.
    m_maximumLightCount = other.m_maximumLightCount;
    m_shadowColor = other.m_shadowColor;
    m_shadowPlaneDistance = other.m_shadowPlaneDistance;
}

void CSceneObject::CopyAll(const CSceneObject& other)
{
    if (this == &other)
        return;
    CopyNoLights(other);
    POSITION mine = m_lights.GetHeadPosition();
    POSITION theirs = other.m_lights.GetHeadPosition();
    // The shorter list ends the walk: with 8 lights here and 5 there, the first 5 are assigned and
    // the last 3 stay as they were.
    while (mine && theirs) {
        auto* light = static_cast<CLightObject*>(m_lights.GetNext(mine));
        const auto* from = static_cast<const CLightObject*>(other.m_lights.GetNext(theirs));
        *light = *from;
        // The assignment takes the other light's parent, the other scene; the light
        // stays in this scene's list.
        light->SetParent(this);
    }
}

// ---- Lights ----

CLightObject* CSceneObject::GetLightByIndex(int index) const
{
    if (index < 0 || index >= m_lights.GetCount())
        return nullptr;
    return static_cast<CLightObject*>(m_lights.GetAt(m_lights.FindIndex(index)));
}

CLightObject* CSceneObject::GetLightByPosition(POSITION pos) const
{
    return pos ? static_cast<CLightObject*>(m_lights.GetAt(pos)) : nullptr;
}

// Appends without emptying the list first; the constructors call it while the list is still empty.
void CSceneObject::CreateLights()
{
    for (int i = 0; i < m_maximumLightCount; ++i) {
        auto* light = new CLightObject;
        // OpenGL numbers its lights consecutively and guarantees at least eight, so the default
        // count uses GL_LIGHT0 to GL_LIGHT7.
        light->SetLightNumber(GL_LIGHT0 + std::uint32_t(i));
        light->SetParent(this);
        light->SetDirectional();
        // With 8 lights this switches on lights 1 and 7. With a single light, index 0 is also the
        // last, so it is in use and casts the shadows.
        if (i == 1 || i == m_maximumLightCount - 1)
            light->SetInUse();
        if (i == m_maximumLightCount - 1)
            light->SetShadowObject();
        light->Rotate(-30.0, CVector(1, 0, 0));
        // Light 1 is turned 45 degrees and light 7 315, so eight lights close the circle and a
        // ninth would repeat the direction of light 0. The tilt and this turn do not commute, so
        // their order matters.
        light->Rotate(45.0 * i, CVector(0, 1, 0));
        m_lights.AddTail(light);
    }
}

int CSceneObject::CanAddLight() const
{
    // GetNext returns the current entry and moves pos on, so the loop has no step of its own and
    // ends when pos becomes null.
    for (POSITION pos = m_lights.GetHeadPosition(); pos;)
        if (!static_cast<CLightObject*>(m_lights.GetNext(pos))->IsInUse())
            return 1;
    return 0;
}

CLightObject* CSceneObject::AddLight()
{
    for (POSITION pos = m_lights.GetHeadPosition(); pos;) {
        auto* light = static_cast<CLightObject*>(m_lights.GetNext(pos));
        if (light->IsInUse())
            continue;
        // Saved before the bit and the settings change, so that undo has the light as it was while
        // still unused.
        light->SaveToUndo();
        light->SetInUse();
        light->Reset();
        return light;
    }
    return nullptr;
}

int CSceneObject::RemoveLight(CLightObject* light)
{
    // Tested before anything is saved or changed, so a null pointer or a light of another scene
    // leaves this scene and the undo data alone.
    if (!light || !m_lights.Find(light))
        return 0;
    light->SaveToUndo();
    light->ClearInUse();
    light->Reset();
    return 1;
}

int CSceneObject::DestroyLights()
{
    if (m_lights.IsEmpty())
        return 0;
    while (!m_lights.IsEmpty())
        delete m_lights.RemoveHead();
    return 1;
}

void CSceneObject::DeserializeLights(CArchive& ar)
{
    // The present lights go before the first read, so if a read throws, the list holds just the
    // lights read up to then. The stored count rules: a file with 3 lights leaves 3 in the list,
    // whatever the maximum light count says.
    DestroyLights();
    for (DWORD count = ar.ReadCount(); count > 0; --count) {
        // Each light has one owner: the read refuses a reference back to a light or node
        // read before, and an empty entry is refused here.
        auto* light = static_cast<CLightObject*>(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CLightObject)));
        if (!light)
            throw CArchiveException(CArchiveException::badIndex);
        light->SetParent(this);
        m_lights.AddTail(light);
    }
}

C3DObject* CSceneObject::ConvertToVersion200(WorkProgress* progress)
{
    ConvertTextureToMaterials(progress);
    ConvertLightsToVersion200();
    // The base class's return value is dropped and this scene returned, so a caller that goes on
    // with the result still holds the same node.
    C3DObject::ConvertToVersion200(progress);
    return this;
}

void CSceneObject::ConvertLightsToVersion200()
{
    for (POSITION pos = m_lights.GetHeadPosition(); pos;) {
        // GetNext moves pos to the following entry, so the position of the current one is kept for
        // SetAt.
        const POSITION at = pos;
        auto* light = static_cast<CLightObject*>(m_lights.GetNext(pos));
        if (std::string_view(light->GetRuntimeClass()->m_lpszClassName) != "LightObject")
            continue;
        // The copy reads from the old light, and the list entry is switched over before the old
        // light is deleted, so the list does not point to a deleted object.
        auto* replacement = new CLightObject(*light);
        replacement->SetParent(this);
        m_lights.SetAt(at, replacement);
        delete light;
    }
    // A second pass, because the replacements must be in the list before one is marked. With
    // lights 1 and 7 in use, light 1 gets the shadow bit; the bits of the lights after it are left
    // as they are.
    for (POSITION pos = m_lights.GetHeadPosition(); pos;) {
        auto* light = static_cast<CLightObject*>(m_lights.GetNext(pos));
        if (light->IsInUse()) {
            light->SetShadowObject();
            break;
        }
    }
}

// ---- Saved views ----

void CSceneObject::SaveCurrentView(const std::string& name, const CTransform& transform, const CProjection& projection)
{
    // An existing view is changed in place, so its index in the list stays valid for the overloads
    // that take an index.
    if (const POSITION pos = m_savedViews.FindName(name)) {
        NamedView* view = m_savedViews.GetAt(pos);
        view->SetTransform(transform);
        view->SetProjection(projection);
        return;
    }
    m_savedViews.AddTail(new NamedView(name, transform, projection));
}

namespace {

// Both RestoreSavedView overloads end here. A null view gives 0 and leaves the outputs untouched,
// and a caller may pass null for an output it does not want.
int RestoreView(const NamedView* view, CTransform* transform, CProjection* projection)
{
    if (!view)
        return 0;
    if (transform)
        *transform = view->GetTransform();
    if (projection)
        projection->CopyFromSaved(view->GetProjection());
    return 1;
}

} // namespace

int CSceneObject::RestoreSavedView(const std::string& name, CTransform* transform, CProjection* projection) const
{
    const POSITION pos = m_savedViews.FindName(name);
    return RestoreView(pos ? m_savedViews.GetAt(pos) : nullptr, transform, projection);
}

int CSceneObject::RestoreSavedView(int index, CTransform* transform, CProjection* projection) const
{
    // A negative index becomes a null position without asking the list, and so ends as "no such
    // view".
    const POSITION pos = index >= 0 ? m_savedViews.FindIndex(index) : nullptr;
    return RestoreView(pos ? m_savedViews.GetAt(pos) : nullptr, transform, projection);
}

int CSceneObject::DeleteSavedViewAt(POSITION pos)
{
    if (!pos)
        return 0;
    // The view is reached through pos, so it is deleted before RemoveAt drops the entry and ends
    // that position.
    delete m_savedViews.GetAt(pos);
    m_savedViews.RemoveAt(pos);
    return 1;
}

int CSceneObject::DeleteSavedView(const std::string& name)
{
    // A name that is not found gives a null position, which DeleteSavedViewAt answers with 0.
    return DeleteSavedViewAt(m_savedViews.FindName(name));
}

int CSceneObject::DeleteSavedView(int index)
{
    return DeleteSavedViewAt(index >= 0 ? m_savedViews.FindIndex(index) : nullptr);
}

int CSceneObject::IsSavedViewNameUsed(const std::string& name) const
{
    return m_savedViews.FindName(name) ? 1 : 0;
}

int CSceneObject::DestroySavedViews()
{
    if (m_savedViews.IsEmpty())
        return 0;
    while (!m_savedViews.IsEmpty())
        delete m_savedViews.RemoveHead();
    return 1;
}

// ---- Undo ----

void CSceneObject::AttachExternalUndoStack(C3DObjectStack* stack)
{
    C3DObject::AttachExternalUndoStack(stack);
    // The lights are kept beside the children in a list of their own, so the stack is handed to
    // them here.
    for (POSITION pos = m_lights.GetHeadPosition(); pos;)
        m_lights.GetNext(pos)->AttachExternalUndoStack(stack);
}

int CSceneObject::SaveToUndo()
{
    // The zero spares building a set of lights for every undo step. The snapshot takes no saved
    // views either, so restoring the settings from it leaves the present views in place.
    m_undoStack.Push(new CSceneObject(*this, 0));
    SaveToExternalUndo();
    return 1;
}

int CSceneObject::RestoreFromUndo()
{
    // The snapshot has no lights, so its settings come back and the lights stay as they
    // are; the node part is restored as every node restores it.
    if (const auto* snapshot = dynamic_cast<const CSceneObject*>(m_undoStack.Peek()))
        CopyAll(*snapshot);
    // Peek does not take the snapshot off the stack, so it is still there for this call.
    return C3DObject::RestoreFromUndo();
}

// ---- Drawing ----

int CSceneObject::Draw(CDrawingParameters* parameters)
{
    // The result is kept instead of returned at once, so the release below also follows a
    // cancelled drawing. DrawBackgroundShadows calls Draw once for each shadow light with the
    // drawing-shadows state set, and those passes skip the release.
    const int result = DrawAsSelected(parameters);
    // Textures not drawn since the last frame are released (in a frame drawn in bands, by
    // the caller once every band is drawn).
    if (!parameters->IsDrawingShadows() && parameters->GetSharing() == CDrawingParameters::Sharing::Alone)
        GetMaterialCategoryList()->GLDeleteUnused();
    return result;
}

int CSceneObject::DrawObject(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    // Lights that rotate with the scene are set up after the scene's own transform and
    // turn with it; the camera sets up the others, fixed to the eye.
    if (ShouldRotateLightsWithScene() && !parameters->IsDrawingShadows())
        return DrawLights(parameters);
    return 1;
}

int CSceneObject::DrawLights(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    glEnable(GL_LIGHTING);
    const float ambient[4] = {m_globalAmbientColor.GetRed(), m_globalAmbientColor.GetGreen(),
                              m_globalAmbientColor.GetBlue(), m_globalAmbientColor.GetFirstTransparencyTerm()};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // A local viewer makes OpenGL work out the direction to the eye for each vertex; fast
    // rendering settles for one constant direction.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, IsLightingLocalViewer() && !parameters->IsFastRender() ? 1 : 0);
    // Tested only after the lighting model is set, so a scene without lights still gets its global
    // ambient light.
    if (m_lights.IsEmpty())
        return 1;
    // Pick names of lights continue after those of the children.
    GLuint name = GLuint(GetChildCount());
    const bool selecting = parameters->IsSelecting() != 0;
    // The name goes up for skipped lights too, so it follows the place in the list: with 3
    // children, the light at index 2 has the name 5.
    for (POSITION pos = m_lights.GetHeadPosition(); pos; ++name) {
        auto* light = static_cast<CLightObject*>(m_lights.GetNext(pos));
        if (selecting) {
            // Directional lights cannot be picked.
            if (light->IsDirectional())
                continue;
            glPushName(name);
            // The result is held until the name is popped, so a cancelled light does not leave its
            // name on the stack.
            const int drawn = light->Draw(parameters);
            glPopName();
            if (!drawn)
                return 0;
        } else if (!light->Draw(parameters)) {
            return 0;
        }
    }
    return 1;
}

int CSceneObject::DrawLightsAtRadius(CDrawingParameters* parameters, float radius)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    const bool naming = parameters->IsSelecting() && parameters->ShouldShowLights();
    // Names here are plain list indexes from 0, without the child count that DrawLights adds.
    // Skipped lights still count, so a picked name can be used with GetLightByIndex.
    GLuint index = 0;
    for (POSITION pos = m_lights.GetHeadPosition(); pos; ++index) {
        auto* light = static_cast<CLightObject*>(m_lights.GetNext(pos));
        if (!light->IsInUse() || (parameters->ShouldShowSelectedOnly() && !light->IsSelected()))
            continue;
        if (naming)
            glPushName(index);
        glPushMatrix();
        glMultMatrixd(light->GetRotationMatrix().m);
        const int drawn = light->DrawAtRadius(parameters, radius);
        // The matrix and the name are both popped before the result is tested, which keeps the
        // OpenGL stacks balanced when drawing is cancelled.
        glPopMatrix();
        if (naming)
            glPopName();
        if (!drawn)
            return 0;
    }
    return 1;
}

// ---- Storage ----

namespace {

// Raises a flag for the length of a call, also when the call throws.
class FlagDuring {
public:
    FlagDuring(std::uint32_t& word, std::uint32_t bit) : m_word(word), m_bit(bit) { m_word |= m_bit; }
    // The bit ends cleared even if it was already set before. The guard holds a reference, so the
    // flag word must outlive it.
    ~FlagDuring() { m_word &= ~m_bit; }
    FlagDuring(const FlagDuring&) = delete;
    FlagDuring& operator=(const FlagDuring&) = delete;

private:
    std::uint32_t& m_word;
    std::uint32_t m_bit;
};

// Reads stored scene flags. The selection bit says how the scene is being stored or read
// right now, so the stored value of that bit is not taken over: a scene read with it set
// would store itself again without its nodes.
void ReadSceneFlags(CArchive& ar, std::uint32_t& flags, std::uint32_t selectionBit)
{
    // Example: with the live bit 0x2 clear, a stored word of 0x6 gives (0x6 & ~0x2) | 0 = 0x4.
    const std::uint32_t selection = flags & selectionBit;
    ar >> flags;
    flags = (flags & ~selectionBit) | selection;
}

} // namespace

void CSceneObject::SelectionSerialize(CArchive& ar)
{
    // Serialize sees the raised bit and leaves out the node part. When storing, the bit is also
    // written with the scene flags, which is why ReadSceneFlags drops the stored one.
    FlagDuring selection(m_sceneFlags, SerializingSelection);
    Serialize(ar);
}

void CSceneObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The fields below must keep the order in which DeserializeVersion6 reads them; a changed
        // layout needs a new number and a reader of its own. The maximum light count is not
        // stored.
        ar << std::uint32_t(6);
        if (!IsSerializingSelection())
            C3DObject::Serialize(ar);
        m_backdrop.Serialize(ar);
        m_backgroundColor.Serialize(ar);
        ar << m_backgroundFillStyle << m_backgroundHorizontalLocation << m_backgroundVerticalLocation;
        m_globalAmbientColor.Serialize(ar);
        ar << m_sceneFlags;
        m_shadowColor.Serialize(ar);
        ar << m_shadowPlaneDistance;
        // The list writes itself, but DeserializeLights reads it back, so that the old lights are
        // deleted and each new one is checked and given its parent.
        m_lights.Serialize(ar);
        m_savedViews.Serialize(ar);
        return;
    }
    std::uint32_t version = 0;
    ar >> version;
    // Versions 1 to 3 are refused here because their node part comes before the version word; they
    // are read through DeserializeVersion3AndEarlier.
    switch (version) {
    case 4: DeserializeVersion4(ar); break;
    case 5: DeserializeVersion5(ar); break;
    case 6: DeserializeVersion6(ar); break;
    default: throw CArchiveException(CArchiveException::badSchema);
    }
}

void CSceneObject::DeserializeVersion6(CArchive& ar)
{
    // The node part is present only if the data was stored without the selection bit, so reading
    // must be in the same mode as storing or every later field is misplaced.
    if (!IsSerializingSelection())
        C3DObject::Serialize(ar);
    m_backdrop.Serialize(ar);
    m_backgroundColor.Serialize(ar);
    ar >> m_backgroundFillStyle >> m_backgroundHorizontalLocation >> m_backgroundVerticalLocation;
    m_globalAmbientColor.Serialize(ar);
    ReadSceneFlags(ar, m_sceneFlags, SerializingSelection);
    m_shadowColor.Serialize(ar);
    ar >> m_shadowPlaneDistance;
    DeserializeLights(ar);
    DeserializeSavedViews(ar);
}

void CSceneObject::DeserializeVersion5(CArchive& ar)
{
    // Version 5 has the two shadow fields after all of version 4's data, while version 6 has them
    // ahead of the lights.
    DeserializeVersion4(ar);
    m_shadowColor.Serialize(ar);
    ar >> m_shadowPlaneDistance;
}

// This layout has no shadow fields, so the shadow colour and plane distance keep the values they
// had before the read.
void CSceneObject::DeserializeVersion4(CArchive& ar)
{
    if (!IsSerializingSelection())
        C3DObject::Serialize(ar);
    m_backgroundColor.Serialize(ar);
    ar >> m_backgroundFillStyle >> m_backgroundHorizontalLocation >> m_backgroundVerticalLocation;
    m_globalAmbientColor.Serialize(ar);
    ReadSceneFlags(ar, m_sceneFlags, SerializingSelection);
    DeserializeLights(ar);
    DeserializeSavedViews(ar);
    TakeBackdropFromSurfaceMaterial();
}

void CSceneObject::DeserializeSavedViews(CArchive& ar)
{
    // Emptied before the first read, as with the lights: the stored views replace the present ones
    // and are not merged with them by name.
    DestroySavedViews();
    for (DWORD count = ar.ReadCount(); count > 0; --count) {
        // A view is owned once: the read refuses a reference back to one read before, and
        // an empty entry is refused here.
        auto* view = static_cast<NamedView*>(ar.ReadOwnedObject(KV_RUNTIME_CLASS(NamedView)));
        if (!view)
            throw CArchiveException(CArchiveException::badIndex);
        m_savedViews.AddTail(view);
    }
}

void CSceneObject::TakeBackdropFromSurfaceMaterial()
{
    if (m_surfaceMaterials.GetSize() > 0) {
        const CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(0);
        if (CMaterial* material = slot ? slot->GetMaterial() : nullptr) {
            // Loading comes first, so that a material whose data is not yet in memory can still
            // supply its texture.
            material->EnsureLoaded();
            if (const CGLTexture* texture = material->GetGLTexture())
                m_backdrop = *texture;
        }
    }
    // Runs also when no texture was found, so the scene keeps no surface materials. The backdrop
    // has to be assigned before this, while the material it comes from still exists.
    DeleteSurfaceMaterials();
}

void CSceneObject::DeserializeVersion3AndEarlier(CArchive& ar)
{
    if (!IsSerializingSelection())
        C3DObject::Serialize(ar);
    std::uint32_t version = 0;
    // The word follows the node part in this layout, so it can only be read after the base class
    // has taken its data.
    ar >> version;
    if (version < 1 || version > 3)
        throw CArchiveException(CArchiveException::badSchema);
    m_backgroundColor.DeserializeAsColorVector(ar);
    ReadSceneFlags(ar, m_sceneFlags, SerializingSelection);
    m_globalAmbientColor.DeserializeAsColorVector(ar);
    // Version 1 has one more word at this point. Its value is dropped, but it must be read to
    // bring the archive to the start of the lights.
    if (version == 1) {
        std::uint32_t ignored = 0;
        ar >> ignored;
    }
    DeserializeLights(ar);
    // Versions 1 and 2 hold no saved views, and the views already in the scene stay.
    if (version == 3)
        DeserializeSavedViews(ar);
    // The older program kept the backdrop as the scene node's own texture: its fill style
    // is the scene's, and the picture itself becomes a material on surface 0 when the
    // textures are converted to materials.
    m_backgroundFillStyle = m_textureMap.GetFillStyle();
    // These files carry no backdrop location, so it is set to the origin instead of keeping an
    // earlier value.
    m_backgroundHorizontalLocation = 0.0;
    m_backgroundVerticalLocation = 0.0;
    // Version 1 gets no backdrop material here, and neither does a scene whose texture has no name
    // or that has no surface slot to hold one.
    if (version >= 2 && !m_textureMap.GetName().empty() && m_surfaceMaterials.GetSize() > 0) {
        if (CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(0)) {
            auto* backdrop = new CMaterial;
            backdrop->SetTemporary();
            slot->SetMaterial(backdrop);
        }
    }
}
