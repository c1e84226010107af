#pragma once
// What the QML of the interface asks of C++: the fixed texts and numbers and the small rules that
// every screen shares, so that the QML files only draw and forward input.

#include <QDateTime>
#include <QObject>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace vesk::ui
{

class Ui : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString materialFontFamily READ materialFontFamily CONSTANT)

public:
    explicit Ui(QObject *parent = nullptr);

    QString fontFamily() const;
    QString materialFontFamily() const;

    Q_INVOKABLE QString fmtTime(const QDateTime &t) const;
    Q_INVOKABLE bool isWebAddress(const QString &url) const;
    // The image address of a tinted icon ("image://vicon/...").
    Q_INVOKABLE QString iconSource(const QString &name, const QColor &color) const;
    // The image address of the shadow of a box, and the margin the shadow reaches beyond it.
    Q_INVOKABLE QString shadowSource(
        const QColor &color, double blurRadius, double cornerRadius, int width, int height) const;
    Q_INVOKABLE int shadowMargin(double blurRadius) const;
    // The image address of the mask that rounds the corners of a box in the colour behind it.
    Q_INVOKABLE QString cornerMaskSource(const QColor &color, double cornerRadius, int width, int height) const;
    // The character of a Material Design glyph in the font family materialFontFamily.
    Q_INVOKABLE QString glyph(const QString &name) const;
    // The arrow keys' focus traversal from `from` (the focused element); true when the focus moved.
    Q_INVOKABLE bool moveFocus(QQuickItem *from, int key) const;
    // A key pressed on a list screen away from its filter: 0 not the filter's, 1 the filter takes the
    // focus, 2 the filter takes the focus and the key's text (FilterKeys).
    Q_INVOKABLE int filterKey(int key, int modifiers, const QString &text) const;

private:
    QString m_fontFamily;
};

} // namespace vesk::ui
