/*
 * Header lookup is a linear scan in received order, so a repeated header yields its earliest
 * value.
 */
#include "net/HttpResponse.h"

namespace vesk
{

QByteArray HttpResponse::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace vesk
