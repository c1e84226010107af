// The pictures a build without Qt Svg (Windows) draws its icons from, rendered with rsvg-convert while
// building: every icon has them, and each icon drawn from them at any size is close to the SVG drawing
// of the other builds.

#include "base/images/IconPicture.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <cstdlib>

namespace
{

// The icon as IconPicture_svg.cpp draws it: whole and centred in the square.
QImage svgDrawing(const QString &file, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QSizeF drawn = renderer.defaultSize();
    drawn.scale(size, Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter,
        QRectF(
            (size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2, drawn.width(), drawn.height()));
    return image;
}

struct Difference {
    double meanAlpha = 0; // the mean difference of coverage per pixel, 0 to 255
    double coverage = 0; // the rendered picture's total coverage against the drawing's
};

Difference compare(const QImage &rendered, const QImage &drawn)
{
    qint64 difference = 0, renderedSum = 0, drawnSum = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const int a = qAlpha(rendered.pixel(x, y));
            const int b = qAlpha(drawn.pixel(x, y));
            difference += std::abs(a - b);
            renderedSum += a;
            drawnSum += b;
        }
    }
    return { double(difference) / (drawn.width() * drawn.height()), double(renderedSum) / double(drawnSum) };
}

} // namespace

class TestRenderedIcons : public QObject
{
    Q_OBJECT

private slots:
    void everyIconHasItsPictures();
    void closeToTheSvgDrawing_data();
    void closeToTheSvgDrawing();
    void unknownIconIsTransparent();
};

void TestRenderedIcons::everyIconHasItsPictures()
{
    const QStringList svgs = QDir(QStringLiteral(VESK_ICON_DIR)).entryList({ QStringLiteral("*.svg") }, QDir::Files);
    QVERIFY(!svgs.isEmpty());
    QStringList names;
    for (const QString &svg : svgs)
        names.append(svg.chopped(4));
    QCOMPARE(QDir(QStringLiteral(":/vesk/icons")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), names);
}

void TestRenderedIcons::closeToTheSvgDrawing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    // 13, 24 and 48 are rendered sizes; 21 and 47 are scaled down from the next larger picture.
    const QStringList svgs = QDir(QStringLiteral(VESK_ICON_DIR)).entryList({ QStringLiteral("*.svg") }, QDir::Files);
    for (const QString &svg : svgs) {
        for (int size : { 13, 21, 24, 47, 48 }) {
            const QByteArray row = (svg.chopped(4) + u' ' + QString::number(size)).toUtf8();
            QTest::newRow(row.constData()) << svg.chopped(4) << size;
        }
    }
}

void TestRenderedIcons::closeToTheSvgDrawing()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    const QImage rendered = vesk::ui::iconPicture(name, QSize(size, size));
    QCOMPARE(rendered.size(), QSize(size, size));
    const QImage drawn
        = svgDrawing(QStringLiteral(VESK_ICON_DIR "/") + name + QStringLiteral(".svg"), QSize(size, size));
    const Difference difference = compare(rendered, drawn);
    // Two rasterisers of one drawing: the edges' shading differs a little, the shape not at all.
    QVERIFY2(difference.meanAlpha < 12, qPrintable(QString::number(difference.meanAlpha)));
    QVERIFY2(difference.coverage > 0.9 && difference.coverage < 1.1, qPrintable(QString::number(difference.coverage)));
}

void TestRenderedIcons::unknownIconIsTransparent()
{
    const QImage image = vesk::ui::iconPicture(QStringLiteral("nope"), QSize(20, 20));
    QCOMPARE(image.size(), QSize(20, 20));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }
}

QTEST_GUILESS_MAIN(TestRenderedIcons)
#include "tst_renderedicons.moc"
