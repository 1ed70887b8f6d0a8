#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

struct zip;

namespace tessera::reports {

// The parts of an Office Open XML package that a report rewrites: relationships, content
// types and the style sheet, read from the template and written back with our additions.

inline const QString RelTypeOfficeDocument =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
inline const QString RelTypeCoreProperties =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties");
inline const QString RelTypeExtendedProperties =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties");
inline const QString RelTypeStyles =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
inline const QString RelTypeSettings =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings");
inline const QString RelTypeHeader =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/header");
inline const QString RelTypeFooter =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer");

inline const QString NsWordMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
inline const QString NsRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

class Relationships {
public:
    struct Relationship {
        QString id;
        QString type;
        QString target;
        QString targetMode; // empty for internal targets
    };
    static std::optional<Relationships> parse(const QByteArray &xml);
    const Relationship *ofType(const QString &type) const;
    // Removes every relationship of a type; returns their targets.
    QStringList removeType(const QString &type);
    // Adds a relationship under a fresh id and returns the id.
    QString add(const QString &type, const QString &target);
    QByteArray toXml() const;

private:
    std::vector<Relationship> m_list;
};

class ContentTypes {
public:
    static std::optional<ContentTypes> parse(const QByteArray &xml);
    void setOverride(const QString &partName, const QString &contentType); // partName starts with "/"
    void removeOverride(const QString &partName);
    QString contentTypeOf(const QString &partName) const;
    QByteArray toXml() const;

private:
    std::vector<std::pair<QString, QString>> m_defaults;  // extension, type
    std::vector<std::pair<QString, QString>> m_overrides; // part name, type
};

// The paragraph styles of the template, found by the names a person sees.
class StyleSheet {
public:
    static std::optional<StyleSheet> parse(const QByteArray &xml);
    // The id of the paragraph style of that name (a word processor's built-in names compare
    // without regard to case: "heading 2" is "Heading 2"); empty when there is none.
    QString idOf(const QString &name) const;
    // The style a paragraph after one of this style gets; the style itself when it names none.
    QString nextOf(const QString &id) const;
    QString defaultId() const { return m_defaultId; }

private:
    struct Style {
        QString id;
        QString name;
        QString next;
    };
    std::vector<Style> m_styles;
    QString m_defaultId;
};

// The part names of a package in their order, and their bytes, as read from a .docx file.
struct PackageParts {
    std::vector<QString> names;
    QHash<QString, QByteArray> data;
};

// Reads every part of a package file; nullopt with `error` set when it is not one.
std::optional<PackageParts> readPackage(const QByteArray &fileBytes, QString *error);
// Packs parts into a .docx package in the given order; empty with `error` set on failure.
QByteArray writePackage(const std::vector<std::pair<QString, const QByteArray *>> &parts, QString *error);

// A part name of a relationship target relative to the folder of its source part.
QString resolvePartName(const QString &sourcePart, const QString &target);

} // namespace tessera::reports
