#pragma once
// The remembered index of a list after the list was filled again: an index beyond the
// end becomes the last one, a negative one the first when the list has any entry.
inline int ClampListIndex(int index, int count)
{
    if (index >= count)
        return count - 1;
    if (index < 0 && count > 0)
        return 0;
    return index;
}
