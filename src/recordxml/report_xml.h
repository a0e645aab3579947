#pragma once

#include "recordxml/record_xml.h"

#include <QVariant>

// Pieces the report conversions share.
namespace vendora::recordxml {

// A Variant field or collection member: with the text code, what it holds as text (losing the characters
// XML cannot carry, as every text does); with another code, handed over as it is.
void writeVariant(Writer &w, const QString &name, const QVariant &value, qint16 code);

} // namespace vendora::recordxml
