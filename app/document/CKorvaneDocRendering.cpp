// Off-screen rendering of the document's scene into pictures of the output size.
#include "document/CKorvaneDoc.h"

#include "image/CMemoryMappedDIB.h"
#include "render/CGLMemoryDIB.h"

int CKorvaneDoc::FreeRendering()
{
    delete m_renderTarget;
    m_renderTarget = nullptr;
    delete m_outputPicture;
    m_outputPicture = nullptr;
    m_renderState &= ~kRenderingPrepared;
    return 1;
}
