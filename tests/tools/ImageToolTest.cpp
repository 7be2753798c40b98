// The image tool: imported pictures drawn on their four corners.
#include "ToolCanvasFixture.h"

#include "model/CPen.h"
#include "tools/image/CImageMeshRender.h"

#include <QTemporaryDir>

// Each test has its own temporary folder, which holds the PNG that the import reads back by path.
class ImageTool : public ToolCanvasTest
{
protected:
    // A red picture of 100 x 50 imported at the page's top left corner.
    C2DMesh* importRedPicture()
    {
        QImage picture(100, 50, QImage::Format_ARGB32);
        picture.fill(QColor(255, 0, 0));
        const QString file = folder.path() + "/red.png";
        EXPECT_TRUE(picture.save(file));
        EXPECT_TRUE(canvas->importImage(file));
        canvas->makeCurrent();
        // The newest mesh is taken from the end of the list, so a second import in one test
        // returns the second picture.
        return meshes().at(meshes().count() - 1);
    }
    QImage render(C2DMesh* mesh) { return canvas->renderMeshesToImage({mesh}); }

    QTemporaryDir folder;
};

TEST_F(ImageTool, PictureFollowsItsCornersAndFillAlpha)
{
    C2DMesh* image = importRedPicture();
    ASSERT_EQ(image->vertexCount(), 4);
    EXPECT_EQ(image->tool, tool(ToolKind::Image));
    EXPECT_EQ(image->kind, 8798);

    QImage page = render(image);
    EXPECT_EQ(page.pixelColor(50, 25), QColor(255, 0, 0));
    // x = 150 is past the picture's right edge at 100, where the page must stay transparent.
    EXPECT_EQ(page.pixelColor(150, 25).alpha(), 0);

    // Dragging one corner skews the picture onto the new quadrilateral.
    image->vertices[2]->x = 300.0f;
    image->vertices[2]->y = 150.0f;
    page = render(image);
    // This point lay outside the 100 x 50 picture, so red here can only come from the stretched
    // part.
    EXPECT_EQ(page.pixelColor(200, 80), QColor(255, 0, 0));

    image->fillColor.setAlphaF(0.5);
    page = render(image);
    // The picture is opaque, so half of 255 is 127.5, and the tolerance of 2 absorbs rounding.
    EXPECT_NEAR(page.pixelColor(50, 25).alpha(), 128, 2);
}

TEST_F(ImageTool, ImageWithoutFourCornersOrPictureDrawsNothing)
{
    C2DMesh* image = importRedPicture();
    canvas->deleteVertexEverywhere(image->vertices.back());
    // (20, 20) lies inside the imported picture and would be red if the three remaining corners
    // were still drawn.
    EXPECT_EQ(render(image).pixelColor(20, 20).alpha(), 0);

    C2DMesh* second = importRedPicture();
    second->vertices[0]->pen->texture = nullptr;
    EXPECT_EQ(render(second).pixelColor(20, 20).alpha(), 0);
}

TEST_F(ImageTool, TransparencyOfTheFirstCornerReachesAllCorners)
{
    C2DMesh* image = importRedPicture();
    C2DMeshRender* t = tool(ToolKind::Image);
    EXPECT_TRUE(t->hasMeshWideProperty(1));
    EXPECT_TRUE(t->selectsWholeMeshOnClick(image));
    image->vertices[0]->pen->alphaV = 0.25f;
    // The first corner's value is the source, so it must be set before this call.
    t->applyMeshWideProperty(image, 1);
    for (const C2DVertex* v : image->vertices)
        EXPECT_FLOAT_EQ(v->pen->alphaV, 0.25f);
}
