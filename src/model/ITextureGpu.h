// The hook through which textures reach the GPU. The canvas installs it once its GL context
// exists; until then, and in programs without a canvas, textures keep GL id 0.
#pragma once

class QImage;

class ITextureGpu
{
public:
    virtual ~ITextureGpu() = default;

    // Uploads an RGBA8888 image whose first row is the bottom one; returns the texture id.
    virtual unsigned upload(const QImage& image) = 0;
    virtual void release(unsigned textureId) = 0;

    static void install(ITextureGpu* gpu);
    static ITextureGpu* installed();
};
