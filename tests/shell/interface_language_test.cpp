// The interface file in English: every text a person reads in its windows and
// menus changes language, and nothing the program reads from them does
// (command codes, key bindings, the pop-ups' dividers).

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "shell/interface/interface_file.h"
#include "shell/platform/interface_translation.h"
#include "shell/platform/menus.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

// One thing a window holds, named by where it is, in the order the window
// was built (the same for every load of one file).
struct Held {
    std::string where;
    QString value;
};

struct WindowContent {
    std::vector<Held> texts;          // what a person reads
    std::vector<std::string> program;  // what the program reads, as "where=value"
};

// String properties that are the program's own, not the reader's.
bool isProgramProperty(const QMetaProperty& p)
{
    static const QStringList names = {QStringLiteral("objectName"), QStringLiteral("styleSheet"),
                                      QStringLiteral("colour")};
    return names.contains(QLatin1String(p.name()));
}

WindowContent contentOf(const char* definition)
{
    WindowContent content;
    const std::unique_ptr<QWidget> window(InterfaceFile(realInterfaceFolder()).createWindow(definition));
    if (!window) return content;
    QList<QObject*> objects{window.get()};
    objects += window->findChildren<QObject*>();
    for (QObject* o : objects) {
        const std::string name =
            (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName()).toStdString();
        const QMetaObject* meta = o->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (p.metaType().id() != QMetaType::QString || isProgramProperty(p)) continue;
            const QString text = p.read(o).toString();
            if (!text.isEmpty()) content.texts.push_back({name + "." + p.name(), text});
        }
        if (auto* popUp = qobject_cast<QComboBox*>(o)) {
            for (int item = 0; item < popUp->count(); ++item) {
                const std::string where = name + " item " + std::to_string(item + 1);
                content.texts.push_back({where, popUp->itemText(item)});
                if (isDividerItem(popUp, item)) content.program.push_back(where + " divider");
            }
        }
        if (o->property("command").isValid())
            content.program.push_back(name + " command=" + o->property(kCommandCodeProperty).toString().toStdString());
        if (auto* action = qobject_cast<QAction*>(o))
            content.program.push_back(name + " keys=" + QKeySequence::listToString(action->shortcuts()).toStdString());
    }
    return content;
}

std::vector<std::string> listed(const std::vector<Held>& texts)
{
    std::vector<std::string> out;
    for (const Held& h : texts) out.push_back(h.where + "=" + h.value.toStdString());
    return out;
}

// Texts that read alike in French and English: numbers and signs, the
// program's name, the built-in agents' names (the document's data, not the
// interface's), the experiment list's numbering, and words spelled alike.
bool readsAlikeInBothLanguages(const QString& text)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    static const QStringList alike = {
        QStringLiteral("Zymotica"),     QStringLiteral("grippe"),       QStringLiteral("variole"),
        QStringLiteral("rage"),         QStringLiteral("SIDA"),         QStringLiteral("no.1"),
        QStringLiteral("OK"),           QStringLiteral("Population"),   QStringLiteral("Vaccination"),
        QStringLiteral("Propagation"),  QStringLiteral("Introduction"), QStringLiteral("infection"),
        QStringLiteral("version"),
    };
    return !text.contains(letter) || alike.contains(text);
}

// French again when the test ends, whatever it asserted.
struct FrenchAtTheEnd {
    ~FrenchAtTheEnd() { removeInterfaceTranslation(); }
};

TEST(InterfaceLanguage, EnglishChangesEveryTextOfTheInterfaceFileAndNothingTheProgramReads)
{
    const FrenchAtTheEnd french;
    for (const InterfaceDefinition& d : kInterfaceDefinitions) {
        SCOPED_TRACE(d.name);
        const WindowContent fr = contentOf(d.name);
        ASSERT_FALSE(fr.texts.empty());
        ASSERT_TRUE(installInterfaceLanguage(InterfaceLanguage::English, QStringLiteral(ZYM_TRANSLATIONS_FOLDER)));
        const WindowContent en = contentOf(d.name);
        removeInterfaceTranslation();

        EXPECT_EQ(en.texts.size(), fr.texts.size());
        for (size_t i = 0; i < std::min(fr.texts.size(), en.texts.size()); ++i) {
            const QString& source = fr.texts[i].value;
            const QString& english = en.texts[i].value;
            SCOPED_TRACE(fr.texts[i].where + ": " + source.toStdString() + " / " + english.toStdString());
            if (english == source) {
                EXPECT_TRUE(readsAlikeInBothLanguages(source)) << "left in French";
            }
            // A command that asks more before acting says so in both
            // languages; a caption laid out on two lines keeps two.
            EXPECT_EQ(english.endsWith(QChar(0x2026)), source.endsWith(QChar(0x2026)));
            EXPECT_EQ(english.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
        }
        EXPECT_EQ(en.program, fr.program);
        // Without the translation the window reads as before.
        EXPECT_EQ(listed(contentOf(d.name).texts), listed(fr.texts));
    }
}

}  // namespace
}  // namespace zym::test
