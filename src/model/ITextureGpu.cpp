/*
 * One static pointer holds the hook; installing null removes it.
 */
#include "model/ITextureGpu.h"

namespace {
ITextureGpu* g_gpu = nullptr;
} // namespace

void ITextureGpu::install(ITextureGpu* gpu)
{
    g_gpu = gpu;
}

ITextureGpu* ITextureGpu::installed()
{
    return g_gpu;
}
