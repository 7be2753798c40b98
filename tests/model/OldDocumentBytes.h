// Puts documents of any binary version together byte by byte, following the file layout
// rather than our writer, so that the reader is checked against the format itself.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QVector>

#include <vector>

// One key in the order of a full record. Older versions store less of it: hidden appears from
// version 3, width from 5, angle and alpha from 9, and values set here for an older version are
// not written.
struct OldKey
{
    double x = 0, y = 0, cp1x = 0, cp1y = 0, cp2x = 0, cp2y = 0;
    bool hidden = false;
    double width = 1, angle = 0, alpha = 1;
};

// The pen values and the texture name reach the bytes only when hasPen is set.
struct OldVertex
{
    double x = 0, y = 0;
    bool hasPen = false;
    double penWidth = 0.8;
    double penAngle = 0.0;
    double penSpacement = 5.0;
    QString textureName;
    std::vector<OldKey> keys;
    // When not null, written as the compressed key block in place of the keys' own.
    QByteArray packedKeys;
};

// Each call appends its part to the body at once, so the caller has to make the calls in the order
// of the file. Nothing compares a count with what follows it: meshCount, for one, writes whatever
// number it is given. Integers are cast to a fixed width before streaming because the type decides
// how many bytes are written.
class OldDocumentBytes
{
public:
    explicit OldDocumentBytes(int version) : m_version(version), m_s(&m_body, QIODevice::WriteOnly)
    {
        // The stream version settles how Qt's own types, such as QString, QColor and QSize, are
        // laid out.
        m_s.setVersion(QDataStream::Qt_5_15);
    }

    int version() const { return m_version; }
    QDataStream& stream() { return m_s; }

    // "LMV" and the version in two digits, then the body.
    QByteArray bytes() const
    {
        // Version 8 gives "LMV08". The header is joined as raw bytes; streaming it as a QByteArray
        // would put a length in front.
        return "LMV" + QByteArray::number(m_version).rightJustified(2, '0') + m_body;
    }

    void noTextures() { m_s << qint64(0); }
    void meshCount(qint64 count) { m_s << qint64(count); }
    // Takes the place of a mesh, whose record starts with true.
    void absentMesh() { m_s << false; }

    void mesh(int kind, bool opaque, const std::vector<OldVertex>& vertices,
              const std::vector<qint32>& brushes = {}, int joinMesh = -2, int joinVertex = -1)
    {
        m_s << true << qint32(0) << qint32(kind) << false << opaque << true;
        rgba(QColor(10, 20, 30, 40));
        rgba(QColor(50, 60, 70, 80));
        if (m_version >= 10)
            m_s << qint32(1);
        // The flag is written either way, the two numbers only for a joined mesh. Since -2 stands
        // for not joined, -1 can still be written as a mesh number.
        m_s << (joinMesh != -2);
        if (joinMesh != -2)
            m_s << qint32(joinMesh) << qint32(joinVertex);
        m_s << qint64(vertices.size());
        for (const OldVertex& v : vertices)
            vertex(v);
        m_s << qint64(brushes.size());
        for (qint32 b : brushes)
            m_s << b;
    }

    void groups(const QString& name, const std::vector<std::pair<qint32, qint32>>& members)
    {
        // Writes exactly one group, each member as a pair of 32-bit numbers.
        m_s << qint64(1) << name << false << qint64(members.size());
        for (const auto& m : members)
            m_s << m.first << m.second;
    }
    void noGroups() { m_s << qint64(0); }
    void emptyTree()
    {
        // Earlier versions get no bytes at all, so callers can make this call for any version.
        if (m_version >= 13)
            m_s << qint64(0);
    }

    // The settings record as far as the version has it.
    void settings(int width = 640, int height = 480, qint64 frameRate = 24, qint64 frameStart = 0,
                  const QVector<QPair<int, int>>& markers = {})
    {
        m_s << qint32(width) << qint32(height);
        rgba(QColor(1, 2, 3, 255));
        m_s << QString("target.png") << true;
        // Unlike the later additions, this block sits in the middle of the record, and version 22
        // puts one more double inside it.
        if (m_version >= 21) {
            m_s << true;
            if (m_version >= 22)
                m_s << 2.0;
            // This colour goes through Qt's own operator and not through rgba, so its bytes differ
            // from the other colours'.
            m_s << QColor(9, 8, 7) << 4.0 << QSize(20, 30);
        }
        m_s << true << 1.5 << false << 1.0 << 1.0;
        m_s << frameStart << qint64(60) << frameRate;
        if (m_version >= 2)
            m_s << QString("seq") << QString("/seq");
        if (m_version >= 6)
            m_s << QString("/sheet.png") << qint32(3) << qint32(1);
        // From here on versions only add to the end, so the record simply stops at the first part
        // a version lacks.
        if (m_version < 7)
            return;
        m_s << qint32(markers.size());
        for (const auto& m : markers) {
            m_s << qint64(m.first);
            // Versions 7 to 16 store the first number of a marker alone.
            if (m_version >= 17)
                m_s << qint32(m.second);
        }
        if (m_version < 15)
            return;
        m_s << qint32(0);
        if (m_version < 16)
            return;
        m_s << QString("film.avi") << qint32(1) << qint32(90) << qint32(44100) << qint32(32)
            << true;
        if (m_version < 19)
            return;
        m_s << qint32(0);
        if (m_version < 20)
            return;
        m_s << true << 0.7 << 5.0 << 0.25;
    }

private:
    void rgba(const QColor& c)
    {
        // Four 32-bit numbers, 16 bytes in all.
        m_s << qint32(c.red()) << qint32(c.green()) << qint32(c.blue()) << qint32(c.alpha());
    }

    void vertex(const OldVertex& v)
    {
        m_s << v.x << v.y << false;
        rgba(QColor(200, 100, 50, 255));
        m_s << false << v.hasPen;
        if (v.hasPen) {
            m_s << v.penWidth << qint32(0) << qint32(0) << qint32(0) << qint32(255) << v.textureName
                << v.penAngle << true << v.penSpacement << 0.0 << 0.0;
            if (m_version > 7)
                m_s << false << false;
        }
        if (m_version >= 12)
            m_s << false << qint32(0);
        if (m_version >= 14) {
            QByteArray records;
            QDataStream inner(&records, QIODevice::WriteOnly);
            // A record is nine doubles and a bool, 73 bytes, with nothing between records.
            for (const OldKey& k : v.keys)
                inner << k.x << k.y << k.cp1x << k.cp1y << k.cp2x << k.cp2y << k.hidden << k.width
                      << k.angle << k.alpha;
            // The key count stays outside the compressed block, so packedKeys can hold a block
            // that does not match it. An empty array that is not null is written as it is.
            m_s << qint64(v.keys.size())
                << (v.packedKeys.isNull() ? qCompress(records, 1) : v.packedKeys);
            return;
        }
        // Before version 14 the keys are plain and grow with the version: 48 bytes each in version
        // 2, 49 in 3, 57 in 5 and 73 from 9 on.
        m_s << qint64(v.keys.size());
        for (const OldKey& k : v.keys) {
            m_s << k.x << k.y << k.cp1x << k.cp1y << k.cp2x << k.cp2y;
            if (m_version >= 3)
                m_s << k.hidden;
            if (m_version >= 5)
                m_s << k.width;
            if (m_version >= 9)
                m_s << k.angle << k.alpha;
        }
    }

    int m_version;
    // Must stay declared before m_s, which is constructed with a pointer to it.
    QByteArray m_body;
    QDataStream m_s;
};
