#include "assets/glyphs.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace genolys {

QImage LirePixmap(const QByteArray &texte)
{
    // The quoted strings, in order: the sizes, the colours, then the rows.
    std::vector<QByteArrayView> chaines;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] == '/' && i + 1 < texte.size() && texte[i + 1] == '*') { // a comment
            const qsizetype fin = texte.indexOf("*/", i + 2);
            if (fin < 0)
                return {};
            i = fin + 1;
        } else if (texte[i] == '"') {
            const qsizetype fin = texte.indexOf('"', i + 1);
            if (fin < 0)
                return {};
            chaines.emplace_back(texte.constData() + i + 1, fin - i - 1);
            i = fin;
        }
    }
    if (chaines.empty())
        return {};
    const QList<QByteArray> tailles = chaines[0].toByteArray().simplified().split(' ');
    if (tailles.size() < 4)
        return {};
    bool ok[4];
    const int largeur = tailles[0].toInt(&ok[0]), hauteur = tailles[1].toInt(&ok[1]);
    const int couleurs = tailles[2].toInt(&ok[2]), parPixel = tailles[3].toInt(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || parPixel != 1 || largeur <= 0 || hauteur <= 0 || largeur > 256
        || hauteur > 256 || couleurs <= 0 || couleurs > 256 || chaines.size() != std::size_t(1 + couleurs + hauteur))
        return {};
    // Each colour line is "<char> c <#RRGGBB or None>".
    std::array<std::optional<QRgb>, 256> palette{};
    bool transparent = false;
    for (int c = 1; c <= couleurs; ++c) {
        const QByteArrayView ligne = chaines[std::size_t(c)];
        const QList<QByteArray> mots = ligne.sliced(1).toByteArray().simplified().split(' ');
        if (ligne.isEmpty() || mots.size() != 2 || mots[0] != "c")
            return {};
        QRgb valeur;
        if (mots[1].compare("None", Qt::CaseInsensitive) == 0) {
            valeur = 0;
            transparent = true;
        } else if (mots[1].size() == 7 && mots[1][0] == '#') {
            bool hex = false;
            valeur = 0xff000000u | mots[1].mid(1).toUInt(&hex, 16);
            if (!hex)
                return {};
        } else {
            return {}; // colour names and other forms are left to Qt's reader
        }
        palette[uchar(ligne[0])] = valeur;
    }
    QImage image(largeur, hauteur, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y) {
        const QByteArrayView ligne = chaines[std::size_t(1 + couleurs + y)];
        if (ligne.size() != largeur)
            return {};
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < largeur; ++x) {
            const std::optional<QRgb> &valeur = palette[uchar(ligne[x])];
            if (!valeur)
                return {};
            pixels[x] = *valeur;
        }
    }
    return image;
}

namespace {

QString FichierGlyphe(Glyphe g)
{
    switch (g) {
    case Glyphe::Porte: return QStringLiteral("porte.xpm");
    case Glyphe::Coche: return QStringLiteral("coche.xpm");
    case Glyphe::NouvelleFeuille: return QStringLiteral("nouvelle_feuille.xpm");
    case Glyphe::MainPlume: return QStringLiteral("main_plume.xpm");
    case Glyphe::MainEcrivant: return QStringLiteral("main_ecrivant.xpm");
    // Restarting the translation and retrying the exercise show the same circular arrow.
    case Glyphe::Relancer:
    case Glyphe::Recommencer: return QStringLiteral("relancer.xpm");
    case Glyphe::Cadenas: return QStringLiteral("cadenas.xpm");
    case Glyphe::Rouages: return QStringLiteral("rouages.xpm");
    case Glyphe::Crayon: return QStringLiteral("crayon.xpm");
    case Glyphe::Tableau: return QStringLiteral("tableau.xpm");
    case Glyphe::PointInterrogation: return QStringLiteral("point_interrogation.xpm");
    case Glyphe::Schema: return QStringLiteral("schema.xpm");
    }
    return {};
}

QString FichierBouton(BoutonStandard b)
{
    switch (b) {
    case BoutonStandard::OK: return QStringLiteral("bouton_ok.xpm");
    case BoutonStandard::Annuler: return QStringLiteral("bouton_annuler.xpm");
    case BoutonStandard::Aide: return QStringLiteral("bouton_aide.xpm");
    }
    return {};
}

// Reads one pixel map of the resource, once; a null image if it is missing. Several windows show
// the same glyphs, and each is decoded a single time.
QImage Charger(const QString &fichier, QImage::Format format)
{
    static std::map<std::pair<QString, QImage::Format>, QImage> lues;
    const auto cle = std::make_pair(fichier, format);
    if (const auto trouvee = lues.find(cle); trouvee != lues.end())
        return trouvee->second;
    QFile source(QStringLiteral(":/glyphs/") + fichier);
    QImage image = source.open(QIODevice::ReadOnly) ? LirePixmap(source.readAll()) : QImage();
    if (image.isNull()) // a pixel map beyond the simple kind ours are: Qt's own reader
        image = QImage(QStringLiteral(":/glyphs/") + fichier, "XPM");
    if (!image.isNull())
        image = image.convertToFormat(format);
    lues.emplace(cle, image);
    return image;
}

} // namespace

QImage ImageGlyphe(Glyphe g)
{
    return Charger(FichierGlyphe(g), QImage::Format_RGB32);
}

QImage ImageGlypheSimple(Glyphe g)
{
    const QImage paire = ImageGlyphe(g);
    return paire.isNull() ? QImage() : paire.copy(0, 0, paire.height(), paire.height());
}

QImage ImageBoutonStandard(BoutonStandard b)
{
    return Charger(FichierBouton(b), QImage::Format_RGB32);
}

QImage IconeGenolys()
{
    return Charger(QStringLiteral("icone_genolys.xpm"), QImage::Format_ARGB32);
}

} // namespace genolys
