/*
 * Builds a tree of mpv nodes in the constructor and hands out its root. The nodes hold raw
 * pointers into this object's own members, so the object must stay alive and in place while the
 * root is in use.
 */
#pragma once
// The loadfile command of libmpv as a node map: the address, "replace", and the item's own options.

#include "player/MpvHeaderOptions.h"

#include <QByteArray>
#include <deque>
#include <mpv/client.h>
#include <vector>

namespace vesk
{

// The texts live as long as the builder.
class MpvLoadfileCommand
{
public:
    MpvLoadfileCommand(const QString &url, const MpvFileOptions &options)
    {
        for (const auto &[name, value] : options) {
            m_optionKeys.push_back(keep(name));
            m_optionValues.push_back(text(value));
        }
        // The array addresses are taken only after the loop, because push_back may move a vector's
        // storage.
        m_optionList = { int(m_optionValues.size()), m_optionValues.data(), m_optionKeys.data() };
        m_keys = { keep(QStringLiteral("name")), keep(QStringLiteral("url")), keep(QStringLiteral("flags")),
            keep(QStringLiteral("options")) };
        mpv_node options_ {};
        options_.format = MPV_FORMAT_NODE_MAP;
        options_.u.list = &m_optionList;
        // Values pair with m_keys by position, so both lists must keep the same order: "url" is
        // second in each.
        m_values = { text(QStringLiteral("loadfile")), text(url), text(QStringLiteral("replace")), options_ };
        m_list = { int(m_values.size()), m_values.data(), m_keys.data() };
        m_node.format = MPV_FORMAT_NODE_MAP;
        m_node.u.list = &m_list;
    }

    mpv_node *node() { return &m_node; }

private:
    char *keep(const QString &value)
    {
        // A deque leaves earlier elements in place when it grows and no stored text is changed
        // later, so the pointers returned before stay valid.
        m_texts.push_back(value.toUtf8());
        return m_texts.back().data();
    }
    mpv_node text(const QString &value)
    {
        mpv_node node {};
        node.format = MPV_FORMAT_STRING;
        node.u.string = keep(value);
        return node;
    }

    std::deque<QByteArray> m_texts;
    std::vector<char *> m_optionKeys;
    std::vector<mpv_node> m_optionValues;
    mpv_node_list m_optionList {};
    std::vector<char *> m_keys;
    std::vector<mpv_node> m_values;
    mpv_node_list m_list {};
    mpv_node m_node {};
};

} // namespace vesk
