#pragma once
// The state of the update screen: the step machine downloading → installing, or failed, or manual;
// the progress of the download; the texts and buttons of each step; and its actions. A download that
// outlives the screen ("Later") runs to its end unseen and installs nothing.

#include "base/state/ViewModel.h"
#include "models/UpdateInfo.h"
#include "screens/update/UpdateHooks.h"
#include "screens/update/UpdateTexts.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>
#include <optional>

namespace vesk::ui
{

class UpdateFlow : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // "downloading", "installing", "failed" or "manual".
    Q_PROPERTY(QString step READ stepName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY changed)
    // The bar has a length only while downloading with a known size; otherwise it moves without one.
    Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY changed)
    Q_PROPERTY(double progress READ progressValue NOTIFY changed)
    Q_PROPERTY(bool showTryAgain READ showTryAgain NOTIFY changed)
    Q_PROPERTY(bool showDownloadUpdate READ showDownloadUpdate NOTIFY changed)
    Q_PROPERTY(bool showDownloadManually READ showDownloadManually NOTIFY changed)
    Q_PROPERTY(bool showLater READ showLater NOTIFY changed)
    Q_PROPERTY(bool showClose READ showClose NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)

public:
    using Step = update::Step;

    explicit UpdateFlow(QObject *parent = nullptr);

    Step step() const { return m_step; }
    QString stepName() const;
    QString title() const { return update::title(m_step, m_info.force); }
    QString body() const;
    QString caption() const { return update::caption(m_step, m_progress); }
    bool showsProgress() const { return m_step == Step::Downloading || m_step == Step::Installing; }
    bool progressKnown() const { return m_step == Step::Downloading && m_progress.has_value(); }
    double progressValue() const;
    bool showTryAgain() const { return buttons().tryAgain; }
    bool showDownloadUpdate() const { return buttons().downloadUpdate; }
    bool showDownloadManually() const { return buttons().downloadManually; }
    bool showLater() const { return buttons().later; }
    bool showClose() const { return buttons().close; }
    QString versionLine() const { return update::versionLine(); }

    // The screen is shown: takes the pending update and downloads it at once when it installs by
    // itself, or waits for the user otherwise. Only the first call counts.
    Q_INVOKABLE void start(QQuickItem *screen);
    // Downloads and installs from the start.
    Q_INVOKABLE void run();
    // Opens the update's address, or the maker's page when it has none, in the browser.
    Q_INVOKABLE void openInBrowser();
    // Puts the update off for this run.
    Q_INVOKABLE void later();

    // For the download: the progress (kept between 0 and 1), then the outcome.
    void setProgress(std::optional<double> progress);
    void setStep(Step step, const QString &error = {});
    QQuickWindow *window() const;

signals:
    void changed();

private:
    // Downloads at once when the update installs by itself, or waits for the user otherwise.
    void begin();
    void refresh() override;
    update::Buttons buttons() const { return update::buttons(m_step, m_info.force); }

    QPointer<QQuickItem> m_screen;
    bool m_started = false;
    bool m_busy = false;
    UpdateInfo m_info;
    Step m_step = Step::Downloading;
    std::optional<double> m_progress;
    QString m_error;
};

} // namespace vesk::ui
