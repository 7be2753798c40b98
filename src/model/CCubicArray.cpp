/*
 * Allocates and frees the cubics; a negative count gives an empty array.
 */
#include "model/CCubicArray.h"

CCubicArray::CCubicArray(int count) : count(count > 0 ? count : 0)
{
    cubics = new CCubic[size_t(this->count)];
}

CCubicArray::~CCubicArray()
{
    delete[] cubics;
}
