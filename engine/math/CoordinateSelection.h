#pragma once
// Picks one of three coordinates by a comparison: x against y first (strictly better
// keeps x), then the winner against z (strictly better keeps the winner). A tie goes to
// the later coordinate.
namespace coordinate_selection {

template <typename T, typename Better>
int Select(T x, T y, T z, Better better)
{
    int index = better(x, y) ? 0 : 1;
    const T winner = index == 0 ? x : y;
    return better(winner, z) ? index : 2;
}

template <typename T>
int Dominant(T x, T y, T z)
{
    return Select(x < 0 ? -x : x, y < 0 ? -y : y, z < 0 ? -z : z, [](T a, T b) { return a > b; });
}

template <typename T>
int Maximum(T x, T y, T z)
{
    return Select(x, y, z, [](T a, T b) { return a > b; });
}

template <typename T>
int Minimum(T x, T y, T z)
{
    return Select(x, y, z, [](T a, T b) { return a < b; });
}

} // namespace coordinate_selection
