#include "program/ApplicationServices.h"

#include <cassert>

namespace {
// The application object, from its construction to its destruction.
ApplicationServices* s_application = nullptr;
} // namespace

ApplicationServices::ApplicationServices()
{
    assert(!s_application);
    s_application = this;
}

ApplicationServices::~ApplicationServices()
{
    if (s_application == this)
        s_application = nullptr;
}

ApplicationServices& TheApplication()
{
    assert(s_application);
    return *s_application;
}
