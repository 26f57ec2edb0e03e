#pragma once
// A document file with an empty scene, saved as the program saves one, for tests that
// start the program with a file.
#include "document/CKorvaneDoc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace programtest {

inline std::filesystem::path SaveEmptyDocument(const std::filesystem::path& path)
{
    CKorvaneDoc doc;
    doc.Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    EXPECT_TRUE(doc.DoSave(path.string(), true));
    doc.Modify(false);
    return path;
}

} // namespace programtest
