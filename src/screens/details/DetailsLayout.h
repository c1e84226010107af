#pragma once
// How the details screens use the window. Their page is laid out for a 1360x820 window; a larger
// window draws the whole page larger (poster, texts and episodes together, up to half as large again)
// in a column centred in the window and no wider than the one of that window, so lines stay readable.
// A smaller window keeps the sizes and narrows the column.

#include <QObject>
#include <QtQmlIntegration>

namespace vesk::ui
{

namespace details
{

struct PageLayout {
    // How many times larger than laid out the page is drawn.
    double scale = 1;
    // Where the column starts in the page, in the page's pixels.
    double columnX = 0;
    // The column's width as laid out, before `scale`.
    double columnWidth = 0;

    friend bool operator==(const PageLayout &, const PageLayout &) = default;
};

// The column of a page `width` by `height` pixels.
PageLayout pageLayout(double width, double height);

} // namespace details

// pageLayout() for QML: set the page's size, read the column.
class DetailsLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY layoutChanged)
    Q_PROPERTY(double pageHeight READ pageHeight WRITE setPageHeight NOTIFY layoutChanged)
    Q_PROPERTY(double scale READ scale NOTIFY layoutChanged)
    Q_PROPERTY(double columnX READ columnX NOTIFY layoutChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY layoutChanged)

public:
    using QObject::QObject;

    double pageWidth() const { return m_width; }
    void setPageWidth(double width);
    double pageHeight() const { return m_height; }
    void setPageHeight(double height);
    double scale() const { return m_layout.scale; }
    double columnX() const { return m_layout.columnX; }
    double columnWidth() const { return m_layout.columnWidth; }

signals:
    void layoutChanged();

private:
    void update();

    double m_width = 0;
    double m_height = 0;
    details::PageLayout m_layout = details::pageLayout(0, 0);
};

} // namespace vesk::ui
