/*
 * Turns stored component rows into a document in memory and back, and looks components up by name.
 * Loading sorts each row by the class read from its text into root, controls or datasets; writing
 * derives the kind codes again from those three groups. Bands are not kept apart but are children
 * of the root, while a control refers to its band only by name, so renaming a band means updating
 * its controls' parent too. Names and classes are compared without regard to case, and the lookups
 * return pointers that the document still owns.
 */
#include "UGeradorDocumento.h"

void TDocumentoGerador::Carrega(const QVector<TLinhaGeradorDoc>& linhas)
{
    // A reload starts from nothing, so pointers obtained from the lookups before this call are no
    // longer valid.
    DataSets.clear();
    Raiz.reset();
    Controles.clear();
    for (const TLinhaGeradorDoc& l : linhas) {
        QString texto = l.Valor;
        // Done on the text before it is parsed, so the component is created with the new class.
        // Text that already says TQRPLabel does not contain the searched word and stays unchanged.
        texto.replace(QStringLiteral("TQRLabel"), QStringLiteral("TQRPLabel"));
        auto c = TextoGerador::Le(texto);
        // The root's class sets the kind, whatever Tipo held before. With no root row, Tipo keeps
        // its earlier value.
        if (c->Classe.compare(QLatin1String("TDBChart"), Qt::CaseInsensitive) == 0) {
            Tipo = 2;
            Raiz = std::move(c);
        } else if (c->Classe.compare(QLatin1String("TQuickRep"), Qt::CaseInsensitive) == 0) {
            Tipo = 1;
            Raiz = std::move(c);
        } else if (c->EhControle()) {
            Controles.push_back({std::move(c), l.Parent});
        } else {
            // Everything that is neither root nor control lands here, classes without a kind code
            // included; Linhas() gives those a code when writing.
            DataSets.push_back(std::move(c));
        }
    }
}

int TDocumentoGerador::OrdemDataSet(const QString& classe)
{
    if (classe.compare(QLatin1String("TSQLDataSet"), Qt::CaseInsensitive) == 0) return OrdemGerador::SQLDataSet;
    if (classe.compare(QLatin1String("TDataSetProvider"), Qt::CaseInsensitive) == 0) return OrdemGerador::Provider;
    if (classe.compare(QLatin1String("TClientDataSet"), Qt::CaseInsensitive) == 0) return OrdemGerador::ClientDataSet;
    if (classe.compare(QLatin1String("TDataSource"), Qt::CaseInsensitive) == 0) return OrdemGerador::DataSource;
    return -1;
}

// Without a root only the datasets are returned, so a caller about to store the document first
// calls CriaRaizQuandoFalta().
QVector<TLinhaGeradorDoc> TDocumentoGerador::Linhas() const
{
    QVector<TLinhaGeradorDoc> r;
    auto controle = [&](const TControle& c) {
        // Shapes have a kind code of their own, 6, against 7 for the other controls.
        const bool forma = c.componente->Classe.compare(QLatin1String("TQRShape"), Qt::CaseInsensitive) == 0;
        r.append({c.componente->Nome, c.parent, forma ? OrdemGerador::Forma : OrdemGerador::Controle,
                  TextoGerador::Escreve(*c.componente)});
    };
    if (Raiz) {
        // Controls band by band, in the root's order; then the controls whose
        // band is not in the report (or that had none).
        QStringList bandas;
        // The names are gathered in upper case while the controls are written, so that the second
        // pass can tell which controls had a band. A control whose parent is empty or names no
        // band is picked up there instead of being lost.
        for (TComponenteGerador* b : Bandas()) {
            bandas << b->Nome.toUpper();
            for (const TControle& c : Controles)
                if (c.parent.compare(b->Nome, Qt::CaseInsensitive) == 0) controle(c);
        }
        for (const TControle& c : Controles)
            if (!bandas.contains(c.parent.toUpper())) controle(c);
        r.append({Raiz->Nome, NomeJanela(), OrdemGerador::Raiz, TextoGerador::Escreve(*Raiz)});
    }
    int anterior = 0;
    for (const auto& d : DataSets) {
        int ordem = OrdemDataSet(d->Classe);
        // A class without a code takes that of the dataset before it: after a client dataset (2)
        // it is stored with 2, and at the head of the list with 0. This keeps it beside its
        // neighbour when rows are read by ORDEM.
        if (ordem < 0) ordem = anterior;
        anterior = ordem;
        r.append({d->Nome, NomeJanela(), ordem, TextoGerador::Escreve(*d)});
    }
    return r;
}

void TDocumentoGerador::CriaRaizQuandoFalta()
{
    // An existing root is never altered, so calling this before each save is harmless to a loaded
    // design.
    if (Raiz) return;
    Raiz = std::make_unique<TComponenteGerador>();
    if (EhGrafico()) {
        Raiz->Nome = NomeRaizGrafico();
        Raiz->Classe = QStringLiteral("TDBChart");
        Raiz->Define(QStringLiteral("Left"), TValorGerador::DeInteiro(0));
        Raiz->Define(QStringLiteral("Top"), TValorGerador::DeInteiro(30));
        Raiz->Define(QStringLiteral("Width"), TValorGerador::DeInteiro(600));
        Raiz->Define(QStringLiteral("Height"), TValorGerador::DeInteiro(400));
    } else {
        Raiz->Nome = NomeRaizRelatorio();
        Raiz->Classe = QStringLiteral("TQuickRep");
        Raiz->Define(QStringLiteral("Left"), TValorGerador::DeInteiro(0));
        Raiz->Define(QStringLiteral("Top"), TValorGerador::DeInteiro(0));
        Raiz->Define(QStringLiteral("Width"), TValorGerador::DeInteiro(794));
        Raiz->Define(QStringLiteral("Height"), TValorGerador::DeInteiro(1123));
        Raiz->Define(QStringLiteral("Page.Orientation"), TValorGerador::DeIdentificador(QStringLiteral("poPortrait")));
        Raiz->Define(QStringLiteral("Page.PaperSize"), TValorGerador::DeIdentificador(QStringLiteral("A4")));
    }
}

QVector<TComponenteGerador*> TDocumentoGerador::Bandas() const
{
    QVector<TComponenteGerador*> r;
    if (!Raiz) return r;
    // Only direct children of the root count. For a chart these include its series, which
    // EhBanda() is there to filter out.
    for (const auto& f : Raiz->Filhos)
        if (f->EhBanda()) r << f.get();
    return r;
}

TComponenteGerador* TDocumentoGerador::Banda(const QString& nome) const
{
    for (TComponenteGerador* b : Bandas())
        if (b->Nome.compare(nome, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

QVector<TComponenteGerador*> TDocumentoGerador::ControlesDe(const QString& banda) const
{
    QVector<TComponenteGerador*> r;
    // An empty name returns the controls that had no band.
    for (const TControle& c : Controles)
        if (c.parent.compare(banda, Qt::CaseInsensitive) == 0) r << c.componente.get();
    return r;
}

QVector<TComponenteGerador*> TDocumentoGerador::DataSetsDe(const QString& classe) const
{
    QVector<TComponenteGerador*> r;
    for (const auto& d : DataSets)
        if (d->Classe.compare(classe, Qt::CaseInsensitive) == 0) r << d.get();
    return r;
}

QString TDocumentoGerador::NomeDataSet(const QString& referencia)
{
    // Trims both around the reference and after the prefix: " FRMPRINCIPALGERADOR. cdsP " gives
    // "cdsP". A name without the prefix is only trimmed.
    const QString r = referencia.trimmed();
    const QString prefixo = NomeJanela() + QLatin1Char('.');
    return r.startsWith(prefixo, Qt::CaseInsensitive) ? r.mid(prefixo.size()).trimmed() : r;
}

TComponenteGerador* TDocumentoGerador::DataSet(const QString& nome) const
{
    const QString n = NomeDataSet(nome);
    for (const auto& d : DataSets)
        if (d->Nome.compare(n, Qt::CaseInsensitive) == 0) return d.get();
    return nullptr;
}

TComponenteGerador* TDocumentoGerador::Componente(const QString& nome) const
{
    // The order settles shared names: a dataset wins over the root, then a band, then a control.
    // Only the dataset search accepts the window prefix; the others need the bare name. A chart's
    // series are not searched, and an unknown name gives null.
    if (TComponenteGerador* d = DataSet(nome)) return d;
    if (Raiz && Raiz->Nome.compare(nome, Qt::CaseInsensitive) == 0) return Raiz.get();
    if (TComponenteGerador* b = Banda(nome)) return b;
    for (const TControle& c : Controles)
        if (c.componente->Nome.compare(nome, Qt::CaseInsensitive) == 0) return c.componente.get();
    return nullptr;
}
