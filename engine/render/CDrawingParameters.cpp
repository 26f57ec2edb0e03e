/*
 * Copies the drawing record, polls the stop event and counts triangles to tell when a flush is
 * due.
 */
#include "render/CDrawingParameters.h"

#include "system/Event.h"

// The flush, triangle-count, background hand-over, texture and first-drawing members are left out:
// a copy-constructed record starts with their defaults, an assigned one keeps its own.
void CDrawingParameters::Copy(const CDrawingParameters& other)
{
    m_colorResolution = other.m_colorResolution;
    m_flags = other.m_flags;
    m_projection = other.m_projection;
    m_solidBackgroundColor = other.m_solidBackgroundColor;
    m_terminationEvent = other.m_terminationEvent;
    m_messageWindow = other.m_messageWindow;
    m_messageWindowHandle = other.m_messageWindowHandle;
    m_backgroundAlpha = other.m_backgroundAlpha;
    m_foregroundAlpha = other.m_foregroundAlpha;
    m_textureScale = other.m_textureScale;
    m_addedAnimationAngle = other.m_addedAnimationAngle;
    m_addedAnimationAxis = other.m_addedAnimationAxis;
    m_currentAnimationTime = other.m_currentAnimationTime;
    m_frameDecayFactor = other.m_frameDecayFactor;
    m_sharing = other.m_sharing;
}

int CDrawingParameters::ShouldTerminate() const
{
    if (m_flags & NoTerminate)
        return 0;
    return m_terminationEvent && m_terminationEvent->TryWait() ? 1 : 0;
}

bool CDrawingParameters::CountTrianglesSent(int triangles)
{
    // Counted before the early return, so picking and unflushed drawings add to the total too.
    m_trianglesCounted += triangles;
    if (m_flushInterval <= 0 || IsSelecting())
        return false;
    m_trianglesSinceFlush += triangles;
    if (m_trianglesSinceFlush < m_flushInterval)
        return false;
    // Any excess is dropped: at an interval of 1000, two calls of 600 flush once and restart from
    // 0, not 200.
    m_trianglesSinceFlush = 0;
    return true;
}
