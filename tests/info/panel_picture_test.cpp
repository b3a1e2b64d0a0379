/*
 * Runs loadPanelPicture on real files and checks both halves of its result, the picture and the
 * error text. The fixture gives each test its own temporary folder, and picturePath() is the one
 * place that says where the picture lies, for writing as well as loading. A test first puts a file
 * there and then loads it at the panel's size. The parameterized suite does the same with pictures
 * that must be refused.
 */
#include "info/panel_picture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/bad_pictures.h"
#include "support/case_name.h"
#include "support/qt_printers.h"

namespace lumivex::info {
namespace {

constexpr int kPanelPx = 170;
const QString kPictureName = QStringLiteral("M042_icon.jpg");

class PanelPictureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // The MessierImage folder does not exist in a new root; writePicture() makes it.
    QString picturePath() const { return root.path() + QStringLiteral("/MessierImage/") + kPictureName; }

    // A failed ASSERT leaves only this helper, not the calling test. The file is closed when QFile
    // goes out of scope, so the bytes are on disk before the test loads them.
    void writePicture(const QByteArray& bytes) const
    {
        // QFile::open creates a file but not its folders.
        QDir(root.path()).mkpath(QStringLiteral("MessierImage"));
        QFile file(picturePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir root;
};

TEST_F(PanelPictureTest, AJpegOfAnySizeIsScaledToThePanel)
{
    writePicture(testing::jpegBytes(40, 20));
    const PanelPictureLoad load = loadPanelPicture(picturePath(), kPanelPx, kPanelPx);
    ASSERT_TRUE(load.picture.has_value()) << load.error.toStdString();
    // 40x20 becomes 170x170, so the picture is stretched and its 2:1 shape is not kept.
    EXPECT_EQ(load.picture->size(), QSize(kPanelPx, kPanelPx));
    EXPECT_TRUE(load.error.isEmpty());
}

TEST_F(PanelPictureTest, BytesAfterTheEndOfImageDoNotSpoilAPicture)
{
    // The explicit size of 18 keeps the final NUL (15 characters of text and 3 bytes). FF DA and
    // FF D9 are JPEG's start-of-scan and end-of-image markers, so the trailer carries marker bytes
    // of its own.
    writePicture(testing::jpegBytes(40, 20) + QByteArray("camera trailer \xFF\xDA\x00", 18) + "\xFF\xD9");
    EXPECT_TRUE(loadPanelPicture(picturePath(), kPanelPx, kPanelPx).picture.has_value());
}

TEST_F(PanelPictureTest, AStatedSizeWithinReasonIsDecoded)
{
    // The pixels are 64x64; a claim of 2000x1500 is believed and decoding fills the rest.
    writePicture(testing::withStatedSize(testing::jpegBytes(64, 64), 2000, 1500));
    const PanelPictureLoad load = loadPanelPicture(picturePath(), kPanelPx, kPanelPx);
    // Only the refusal for size is ruled out; whether a picture comes back is not asserted.
    EXPECT_FALSE(load.error.contains(u"大きすぎます")) << load.error.toStdString();
}

class BadPanelPictureTest : public PanelPictureTest,
                            public ::testing::WithParamInterface<testing::BadPicture> {};

TEST_P(BadPanelPictureTest, IsRefusedWithAReasonNamingTheFile)
{
    // The case gets the root and the name, not the full path, so it has to use the same
    // MessierImage folder as picturePath().
    GetParam().placeIn(root.path(), kPictureName);
    const PanelPictureLoad load = loadPanelPicture(picturePath(), kPanelPx, kPanelPx);
    EXPECT_FALSE(load.picture.has_value());
    EXPECT_TRUE(load.error.contains(QString::fromUtf8(GetParam().reason))) << load.error.toStdString();
    EXPECT_TRUE(load.error.contains(picturePath())) << load.error.toStdString();
    EXPECT_FALSE(load.error.contains(u'\n')) << load.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pictures, BadPanelPictureTest, ::testing::ValuesIn(testing::badPictures()),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::info
