// Per-segment cubic polynomials of a natural spline: the value at u in 0..1 is a + bu + cu² + du³.
#pragma once

struct CCubic
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    float eval(float u) const { return ((d * u + c) * u + b) * u + a; }
};

class CCubicArray
{
public:
    explicit CCubicArray(int count);
    CCubicArray(const CCubicArray&) = delete;
    CCubicArray& operator=(const CCubicArray&) = delete;
    virtual ~CCubicArray();

    int count = 0;
    CCubic* cubics = nullptr;

    CCubic& operator[](int i) { return cubics[i]; }
    const CCubic& operator[](int i) const { return cubics[i]; }
};
