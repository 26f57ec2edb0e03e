/*
 * Compares vectors and matrices element by element for the math tests, and puts the differing
 * numbers into the failure message.
 */
#pragma once
// Comparisons of matrices and vectors for the math suites.
#include "math/CMatrix.h"
#include "math/CVector.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

using test::LoadCause;

inline testing::AssertionResult Near(const CVector& a, const CVector& b, double tolerance = 1e-12)
{
    // Each comparison asks for <=, so a NaN on either side counts as a mismatch; tolerance 0
    // accepts only equal values.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

inline testing::AssertionResult Near(const CMatrix& a, const CMatrix& b, double tolerance = 1e-12)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m[i] - b.m[i]) <= tolerance))
            return testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " is not " << b.m[i];
    return testing::AssertionSuccess();
}

inline testing::AssertionResult IsIdentity(const CMatrix& m, double tolerance = 1e-12)
{
    // A default-constructed CMatrix is the identity.
    return Near(m, CMatrix(), tolerance);
}

