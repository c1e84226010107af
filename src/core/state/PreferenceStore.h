#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vesk
{

// The per-user key-value store of everything the application remembers between runs.
// Reads answer at once from memory; writes are applied in the order they were made and never awaited
// by the caller unless it asks for written().
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;

    // Absent when nothing of that type is stored under the key.
    virtual std::optional<QString> text(const QString &key) const = 0;
    virtual std::optional<bool> boolean(const QString &key) const = 0;
    virtual std::optional<QStringList> texts(const QString &key) const = 0;

    virtual void setText(const QString &key, const QString &value) = 0;
    virtual void setBoolean(const QString &key, bool value) = 0;
    virtual void setTexts(const QString &key, const QStringList &value) = 0;
    virtual void remove(const QString &key) = 0;

    // Completes when every change made so far has been written (or its write has failed).
    virtual QCoro::Task<> written() = 0;

    // True when values stored in an earlier run were there but could not be read, so some of them may
    // be missing; the unreadable data itself is kept, never overwritten.
    virtual bool couldNotRead() const { return false; }

    // Called on the UI thread when a write has failed even after its retries: the changes are then kept in
    // memory only until a later write succeeds.
    void setWriteFailureHandler(std::function<void()> handler) { m_writeFailed = std::move(handler); }

    // The per-user application data folder: the roaming data folder, then the company and the product
    // folder, each name cleaned for the file system.
    static QString defaultFolder();
    // Replaces the characters < > : " / \ | ? * by "_", drops trailing white space and dots, keeps
    // at most 255 characters.
    static QString cleanFolderName(const QString &name);

protected:
    void reportWriteFailure() const
    {
        if (m_writeFailed)
            m_writeFailed();
    }

private:
    std::function<void()> m_writeFailed;
};

} // namespace vesk
