/*
 * Derives the z levels from the current size and corner depth; after either setter they stay stale
 * until recalculated.
 */
#include "text/ExtrusionData.h"

int ExtrusionData::CalculateHeights()
{
    const float h = m_size.z * 0.5f;
    const float c = m_cornerDepth;
    m_backCornerZ = -h + c;
    m_backInnerRoundZ = -h + 0.7071f * c;
    m_backFaceZ = -h;
    m_backOuterRoundZ = -h + 0.2929f * c;
    m_frontCornerZ = h - c;
    m_frontInnerRoundZ = h - 0.7071f * c;
    m_frontFaceZ = h;
    m_frontOuterRoundZ = h - 0.2929f * c;
    return 1;
}
