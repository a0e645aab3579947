#pragma once

#include "tavo/host_objects.h"
#include "tavo/standin_host_ui.h"

#include "state/working_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vendora::test {

// The stand-in host's library and scripted message object, over a company core that never opens a
// database (the record XML members do not need one). Hooks let a test make a member fail or filter
// differently.
class RecordXmlLibrary : public standin::StandinCommonLibrary
{
public:
    using StandinCommonLibrary::StandinCommonLibrary;

    std::function<void(const QString &name)> onMakeNodeValue;
    // Every value written: the parent's name, the element's name and the type code.
    std::function<void(const QString &parent, const QString &name, qint16 code)> onMakeNode;
    std::function<void(const QString &nameOrPath)> onGetNodeValue;
    // Every value read: the element's name ("" for none), the name or path and the type code.
    std::function<void(const QString &element, const QString &nameOrPath, qint16 code)> onGetNode;
    std::function<QString(const QString &)> filter;

    xml::Element MakeNodeValue(xml::Document &doc, xml::Element &parent, const QString &name, const QVariant &value,
                               qint16 code, bool final = false) override
    {
        if (onMakeNodeValue)
            onMakeNodeValue(name);
        if (onMakeNode)
            onMakeNode(parent.isNull() ? QString() : parent.name(), name, code);
        return StandinCommonLibrary::MakeNodeValue(doc, parent, name, value, code, final);
    }
    QVariant GetNodeValue(const xml::Element &element, const QString &nameOrPath, qint16 code) override
    {
        if (onGetNodeValue)
            onGetNodeValue(nameOrPath);
        if (onGetNode)
            onGetNode(element.isNull() ? QString() : element.name(), nameOrPath, code);
        return StandinCommonLibrary::GetNodeValue(element, nameOrPath, code);
    }
    QString FilterJunkCharInStr(const QString &text) override
    {
        return filter ? filter(text) : StandinCommonLibrary::FilterJunkCharInStr(text);
    }
};

// Resets the working state and installs the library and the scripted message object in it.
class RecordXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetWorkingState();
        core = std::make_shared<standin::CompanyCore>(dao::ServerAddress{}, QStringLiteral("rx"), QList<qint16>{2025},
                                                      qint16(2025));
        lib = std::make_shared<RecordXmlLibrary>(core);
        ui = std::make_shared<standin::StandinHostUI>(core, standin::StandinHostUI::Mode::Scripted);
        ws().gCommonLibrary = lib;
        ws().gHostUI = ui;
    }
    void TearDown() override { resetWorkingState(); }

    // Every text shown through the message object, as "member: text".
    QStringList shown() const
    {
        QStringList out;
        for (const auto &s : ui->shown())
            out << s.member + QStringLiteral(": ") + s.text;
        return out;
    }

public:
    standin::CorePtr core;
    std::shared_ptr<RecordXmlLibrary> lib;
    std::shared_ptr<standin::StandinHostUI> ui;
};

inline std::string str(const QString &s)
{
    return s.toStdString();
}

// The root element of a text that must load.
inline xml::Element rootOf(const QString &text)
{
    xml::Document doc;
    EXPECT_TRUE(doc.loadXML(text)) << str(text.left(200));
    return doc.documentElement();
}

inline QStringList childNames(const xml::Element &e)
{
    QStringList names;
    for (const xml::Element &c : e.childElements())
        names << c.name();
    return names;
}

} // namespace vendora::test
