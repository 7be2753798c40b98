// Closed natural cubic splines through a mesh's screen positions, one polynomial per segment.
#include "model/C2DMesh.h"

#include "model/CCubicArray.h"
#include "model/IMeshDocument.h"

namespace {

// The closed natural cubic through x[0..n]: a cyclic tridiagonal system with 4 on the diagonal
// and 1 beside it, solved in single precision.
void solveClosed(const std::vector<float>& x, int n, CCubicArray* out)
{
    // Index n is the last point, so there are n + 1 tangents D to find. v holds the reduced entry
    // beside the diagonal, w the column of the last unknown, while H, F and G carry the last row
    // through the elimination.
    std::vector<float> w(size_t(n) + 1), v(size_t(n) + 1), y(size_t(n) + 1), D(size_t(n) + 1);
    float z = 0.25f;
    w[1] = v[1] = z;
    y[0] = z * 3.0f * (x[1] - x[size_t(n)]);
    float H = 4.0f;
    float F = 3.0f * (x[0] - x[size_t(n - 1)]);
    float G = 1.0f;
    for (int k = 1; k < n; ++k) {
        const size_t i = size_t(k);
        // v runs 0.25, 0.2667, 0.2679 and stays below 0.27, so this divisor never comes near zero.
        v[i + 1] = z = 1.0f / (4.0f - v[i]);
        w[i + 1] = -z * w[i];
        y[i] = z * (3.0f * (x[i + 1] - x[i - 1]) - y[i - 1]);
        H = H - G * w[i];
        F = F - G * y[i - 1];
        G = -v[i] * G;
    }
    const size_t N = size_t(n);
    // With n = 1 the loop is skipped: H = 4 - 2 * 0.5 = 3, and both tangents come out as 0.
    H = H - (G + 1.0f) * (v[N] + w[N]);
    y[N] = F - (G + 1.0f) * y[N - 1];
    D[N] = y[N] / H;
    D[N - 1] = y[N - 1] - (v[N] + w[N]) * D[N];
    for (int k = n - 2; k >= 0; --k) {
        const size_t i = size_t(k);
        D[i] = y[i] - v[i + 1] * D[i + 1] - w[i + 1] * D[N];
    }
    // Coefficients run from the constant term up: t = 0 gives x[i], and at t = 1 they sum to x[i +
    // 1]. The segment from x[N] back to x[0] follows the loop.
    for (int k = 0; k < n; ++k) {
        const size_t i = size_t(k);
        (*out)[k] = {x[i], D[i], 3.0f * (x[i + 1] - x[i]) - 2.0f * D[i] - D[i + 1],
                     2.0f * (x[i] - x[i + 1]) + D[i] + D[i + 1]};
    }
    (*out)[n] = {x[N], D[N], 3.0f * (x[0] - x[N]) - 2.0f * D[N] - D[0],
                 2.0f * (x[N] - x[0]) + D[N] + D[0]};
}

std::vector<float> screenCoordinates(const C2DMesh* mesh, int n, bool horizontal)
{
    IMeshDocument* document = IMeshDocument::current();
    const CanvasView view = document ? document->documentView() : CanvasView();
    std::vector<float> values(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const C2DVertex* v = mesh->vertices[size_t(i)];
        values[size_t(i)] =
            horizontal ? v->x * view.zoom + view.panX : v->y * view.zoom + view.panY;
    }
    return values;
}

} // namespace

void C2DMesh::calcClosedNaturalCubicX(int n, CCubicArray* out)
{
    // n is the last vertex index, not a count, since vertices 0 to n are read. A bad n leaves out
    // untouched.
    if (n < 1 || n >= vertexCount())
        return;
    solveClosed(screenCoordinates(this, n, true), n, out);
}

void C2DMesh::calcClosedNaturalCubicY(int n, CCubicArray* out)
{
    if (n < 1 || n >= vertexCount())
        return;
    solveClosed(screenCoordinates(this, n, false), n, out);
}
