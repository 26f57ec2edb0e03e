#pragma once
// A failure that has been shown to the user already: whoever catches it reports nothing
// more and abandons what it was doing.
#include "afx/Exceptions.h"

class CUserException : public CException {
public:
    CUserException() : CException("failure already reported to the user") {}
};
