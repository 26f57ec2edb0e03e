#pragma once
// The root of a document's 3-D content. Its children are the text objects and meshes;
// beside them it owns eight lights in a list of its own, the saved views, the
// background (a colour, a backdrop picture and how it fills the picture, or a checkered
// pattern), the global ambient light and the colour and plane of the cast shadows.
// The lights are never created or deleted one by one while the scene lives: adding and
// removing a light only switches the in-use bit of one of the eight.
#include "color/CColor.h"
#include "render/NamedView.h"
#include "scene/C3DObject.h"
#include "texture/CGLTexture.h"

#include <cstdint>
#include <string>

class CLightObject;
class CMipmapImage;
class CProjection;

class CSceneObject : public C3DObject {
    KV_DECLARE_SERIAL(CSceneObject)
public:
    enum : std::uint32_t {
        LightingLocalViewer = 0x1,
        SerializingSelection = 0x2,
        RotateLightsWithScene = 0x4,
        CheckeredBackground = 0x10000000,
    };
    // How the backdrop fills the picture; any other value centres it.
    enum : std::uint32_t { FillBackground = 0, TileBackground = 1 };

    // The defaults, then the eight lights.
    CSceneObject();
    // The node part, eight lights of its own, then CopyAll.
    CSceneObject(const CSceneObject& other);
    // Non-zero `withLights` is the copy constructor; zero copies the settings only and
    // leaves the light list empty (the form kept on undo stacks).
    CSceneObject(const CSceneObject& other, int withLights);
    CSceneObject& operator=(const CSceneObject& other);
    // Deletes every light and every saved view.
    ~CSceneObject() override;

    // Background, flags, ambient light, light count and shadows; never the saved views.
    void CopyNoLights(const CSceneObject& other);
    // CopyNoLights, then the lights pairwise in list order as far as both lists go.
    void CopyAll(const CSceneObject& other);

    // Scene flags; each test returns the raw bit.
    std::uint32_t GetSceneFlags() const { return m_sceneFlags; }
    void SetSceneFlags(std::uint32_t flags) { m_sceneFlags = flags; }
    void SetLightingLocalViewer() { m_sceneFlags |= LightingLocalViewer; }
    void ClearLightingLocalViewer() { m_sceneFlags &= ~std::uint32_t(LightingLocalViewer); }
    std::uint32_t IsLightingLocalViewer() const { return m_sceneFlags & LightingLocalViewer; }
    void SetSerializingSelection() { m_sceneFlags |= SerializingSelection; }
    void ClearSerializingSelection() { m_sceneFlags &= ~std::uint32_t(SerializingSelection); }
    std::uint32_t IsSerializingSelection() const { return m_sceneFlags & SerializingSelection; }
    void SetRotateLightsWithScene() { m_sceneFlags |= RotateLightsWithScene; }
    void ClearRotateLightsWithScene() { m_sceneFlags &= ~std::uint32_t(RotateLightsWithScene); }
    std::uint32_t ShouldRotateLightsWithScene() const { return m_sceneFlags & RotateLightsWithScene; }
    void SetCheckeredBackground() { m_sceneFlags |= CheckeredBackground; }
    void ClearCheckeredBackground() { m_sceneFlags &= ~std::uint32_t(CheckeredBackground); }
    std::uint32_t IsCheckeredBackground() const { return m_sceneFlags & CheckeredBackground; }

    CColor GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const CColor& color) { m_backgroundColor = color; }
    CColor GetGlobalAmbientColor() const { return m_globalAmbientColor; }
    void SetGlobalAmbientColor(const CColor& color) { m_globalAmbientColor = color; }
    CColor GetShadowColor() const { return m_shadowColor; }
    void SetShadowColor(const CColor& color) { m_shadowColor = color; }
    double GetShadowPlaneDistance() const { return m_shadowPlaneDistance; }
    void SetShadowPlaneDistance(double distance) { m_shadowPlaneDistance = distance; }
    std::uint32_t GetBackgroundFillStyle() const { return m_backgroundFillStyle; }
    void SetBackgroundFillStyle(std::uint32_t style) { m_backgroundFillStyle = style; }
    double GetBackgroundHorizontalLocation() const { return m_backgroundHorizontalLocation; }
    void SetBackgroundHorizontalLocation(double location) { m_backgroundHorizontalLocation = location; }
    double GetBackgroundVerticalLocation() const { return m_backgroundVerticalLocation; }
    void SetBackgroundVerticalLocation(double location) { m_backgroundVerticalLocation = location; }
    CGLTexture* GetBackdrop() { return &m_backdrop; }
    void SetBackdrop(const CGLTexture& texture) { m_backdrop = texture; }
    int GetMaximumLightCount() const { return m_maximumLightCount; }
    void SetMaximumLightCount(int count) { m_maximumLightCount = count; }

    // Lights.
    C3DObjectList& GetLights() { return m_lights; }
    const C3DObjectList& GetLights() const { return m_lights; }
    int GetLightCount() const { return m_lights.GetCount(); }
    // Index from 0 to the count - 1; nullptr outside.
    CLightObject* GetLightByIndex(int index) const;
    CLightObject* GetLightByPosition(POSITION pos) const;
    // Makes the maximum light count of lights: directional, around the scene every 45
    // degrees and tilted 30 degrees; lights 1 and the last in use, the last casting the
    // shadows.
    void CreateLights();
    // 1 when some light is not in use.
    int CanAddLight() const;
    // The first light not in use, saved to undo, marked in use and reset; nullptr when
    // every light is in use.
    CLightObject* AddLight();
    // Saves the light to undo, clears its in-use bit and resets it; 0 when it is not one
    // of this scene's lights.
    int RemoveLight(CLightObject* light);
    // Deletes every light; 0 when there were none.
    int DestroyLights();
    // Reads the light list, replacing the present lights, and adopts the lights read.
    void DeserializeLights(CArchive& ar);
    // Replaces every light of the older class by a current copy; the first light in use
    // then casts the shadows.
    void ConvertLightsToVersion200();
    // Upgrade after an older file: textures become materials, older lights current ones,
    // then the children convert; the scene stays in its own place.
    C3DObject* ConvertToVersion200(WorkProgress* progress) override;

    // Saved views.
    NamedViewList& GetSavedViews() { return m_savedViews; }
    // Replaces the view of that name (exact comparison) or appends a new one.
    void SaveCurrentView(const std::string& name, const CTransform& transform, const CProjection& projection);
    // 0 when there is no such view; else the transform and the saved framing of the
    // projection come from the view.
    int RestoreSavedView(const std::string& name, CTransform* transform, CProjection* projection) const;
    int RestoreSavedView(int index, CTransform* transform, CProjection* projection) const;
    int DeleteSavedView(const std::string& name);
    int DeleteSavedView(int index);
    int IsSavedViewNameUsed(const std::string& name) const;
    // Deletes every view; 0 when there were none.
    int DestroySavedViews();

    // Undo keeps light-less copies; the lights keep their own undo.
    void AttachExternalUndoStack(C3DObjectStack* stack) override;
    int SaveToUndo() override;
    int RestoreFromUndo() override;

    // Drawing.
    int Draw(CDrawingParameters* parameters) override;
    int DrawObject(CDrawingParameters* parameters) override;
    // Lighting model and every light; lights are picked with names after the children's.
    int DrawLights(CDrawingParameters* parameters);
    // The lights in use as glyphs `radius` units out along their axes.
    int DrawLightsAtRadius(CDrawingParameters* parameters, float radius);

    // Background and shadows, drawn before the objects of a frame; each returns 1 on
    // completion and 0 when drawing was cancelled.
    int DrawBackground(CDrawingParameters* parameters);
    int DrawBackgroundCheckered(CDrawingParameters* parameters);
    // The backdrop as a textured quad at the far plane; 0 when it is not defined.
    int DrawBackgroundTexture(CDrawingParameters* parameters);
    // A device-independent bitmap (its information header with colour table, and its
    // bottom-up pixel rows) copied into the drawing surface current for OpenGL, placed in
    // the view window's pixels by the scene's fill style: tiled at its size times the
    // projection's scale from the background location, centred on the picture with the
    // background colour around it, or stretched from the background location to the
    // picture's far corner. Draws only with show background texture and a current
    // context; returns 1 in every case.
    int DrawBackgroundTexture(CDrawingParameters* parameters, const void* bitmapInfo, const void* bits);
    // The picture file in memory decoded and copied as above: 1 without show background
    // texture, else the result of that copy (0 when the picture does not decode).
    int DrawBackgroundTexture(CDrawingParameters* parameters, CMipmapImage* image);
    // The shadows of the shadow objects, flattened onto the shadow plane once for every
    // directional, in-use, shadow-casting light.
    int DrawBackgroundShadows(CDrawingParameters* parameters, const CTransform& cameraTransform);

    // Storage.
    void Serialize(CArchive& ar) override;
    // Only the settings, the lights and the saved views; the node and the children stay.
    void SelectionSerialize(CArchive& ar);
    // The scene of files of the older program version: the node part first, then the
    // version word 1, 2 or 3.
    void DeserializeVersion3AndEarlier(CArchive& ar);

protected:
    void DeserializeVersion4(CArchive& ar);
    void DeserializeVersion5(CArchive& ar);
    void DeserializeVersion6(CArchive& ar);
    void DeserializeSavedViews(CArchive& ar);
    int DeleteSavedViewAt(POSITION pos);
    // Versions 4 and 5 kept the backdrop as the texture of the material on surface 0.
    void TakeBackdropFromSurfaceMaterial();
    // Clears the colour buffer to the colour a centred backdrop stands on: the forced
    // solid colour (without dithering) or the scene's background colour.
    void ClearAroundBackdrop(CDrawingParameters* parameters) const;

    CColor m_backgroundColor;
    std::uint32_t m_sceneFlags = RotateLightsWithScene;
    CColor m_globalAmbientColor;
    int m_maximumLightCount = 8;
    NamedViewList m_savedViews{10};
    CColor m_shadowColor;
    double m_shadowPlaneDistance = 1.0;
    std::uint32_t m_backgroundFillStyle = TileBackground;
    double m_backgroundHorizontalLocation = 0.0;
    double m_backgroundVerticalLocation = 0.0;
    CGLTexture m_backdrop;
    C3DObjectList m_lights;

private:
    void SetDefaultColors();
};
