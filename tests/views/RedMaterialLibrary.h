#pragma once
// A material library of one category, "Test", holding one red material, "Test Red", put
// in place of the program's library while it lives.
#include <memory>

class C3DObject;
class CMaterial;
class CMaterialCategoryList;

namespace viewstest {

class RedMaterialLibrary {
public:
    RedMaterialLibrary();
    ~RedMaterialLibrary();
    RedMaterialLibrary(const RedMaterialLibrary&) = delete;
    RedMaterialLibrary& operator=(const RedMaterialLibrary&) = delete;

    CMaterial* Red() const { return m_red; }
    // How many of an object's own surface slots hold the red material.
    int SlotsWithRed(C3DObject* object) const;

private:
    CMaterialCategoryList* m_saved = nullptr;
    std::unique_ptr<CMaterialCategoryList> m_categories;
    CMaterial* m_red = nullptr;
};

} // namespace viewstest
