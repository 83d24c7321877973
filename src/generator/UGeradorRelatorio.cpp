/*
 * Builds a printable TReport from a document's component tree. Monta sets up the page, turns the
 * document's bands into report bands, and hands the controls of each band it made to Controle,
 * which adds items by control class. An item's content is either fixed during the build or left to
 * a field, an aggregate or a Calc function that receives the printing row. Data comes through the
 * ctx.dados callback, and rows hidden by the dataset's filters are left out by Visiveis. Datasets
 * must be loaded and filtered before Monta runs, because column types and some first-row values
 * are read while building.
 */
#include "UGeradorRelatorio.h"

#include <QDateTime>
#include <QRegularExpression>

// ---------------------------------------------------------------- rows

int TDadosGerador::Campo(const QString& nome) const
{
    // Field names match without regard to case; with duplicate names the first column wins.
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Returns indexes into linhas, in their order, of the rows that pass all the filters together. The
// columns are looked up once before the rows are walked. A filter on a field the dataset lacks
// gets a null value, so it hides all rows unless it has no items. Nothing is cached, so each call
// goes through the rows again.
QVector<int> TDadosGerador::Visiveis() const
{
    QVector<int> r;
    QVector<int> colunas;
    for (const TFiltroGerador& f : filtros) colunas << Campo(f.campo);
    for (int i = 0; i < linhas.size(); ++i) {
        bool passa = true;
        for (int k = 0; passa && k < filtros.size(); ++k)
            passa = ParametrosGerador::Passa(filtros[k], colunas[k] < 0 ? QVariant() : linhas[i].value(colunas[k]));
        if (passa) r << i;
    }
    return r;
}

// linha is an index into linhas, not a position among the visible rows; callers take it from
// Visiveis. A bad row or an unknown field gives an invalid QVariant instead of an error.
QVariant TDadosGerador::Valor(int linha, const QString& campo) const
{
    const int c = Campo(campo);
    if (c < 0 || linha < 0 || linha >= linhas.size()) return QVariant();
    return linhas[linha].value(c);
}

namespace {

using RelatorioGerador::Mm;

// Reads a colour by name, in any case, or by decimal number. The lowest byte is red: 255 gives
// pure red and 16711680 (hex FF0000) gives pure blue. Unknown names and negative numbers give an
// invalid QColor, which callers test so that they can leave their default alone.
QColor Cor(const QString& nome)
{
    static const QHash<QString, QColor> cores = {
        {QStringLiteral("CLBLACK"), Qt::black},          {QStringLiteral("CLWINDOWTEXT"), Qt::black},
        {QStringLiteral("CLWHITE"), Qt::white},          {QStringLiteral("CLWINDOW"), Qt::white},
        {QStringLiteral("CLRED"), QColor(255, 0, 0)},    {QStringLiteral("CLMAROON"), QColor(128, 0, 0)},
        {QStringLiteral("CLGREEN"), QColor(0, 128, 0)},  {QStringLiteral("CLLIME"), QColor(0, 255, 0)},
        {QStringLiteral("CLBLUE"), QColor(0, 0, 255)},   {QStringLiteral("CLNAVY"), QColor(0, 0, 128)},
        {QStringLiteral("CLGRAY"), QColor(128, 128, 128)}, {QStringLiteral("CLSILVER"), QColor(192, 192, 192)},
        {QStringLiteral("CLYELLOW"), QColor(255, 255, 0)}, {QStringLiteral("CLOLIVE"), QColor(128, 128, 0)},
        {QStringLiteral("CLPURPLE"), QColor(128, 0, 128)}, {QStringLiteral("CLTEAL"), QColor(0, 128, 128)},
        {QStringLiteral("CLAQUA"), QColor(0, 255, 255)}, {QStringLiteral("CLFUCHSIA"), QColor(255, 0, 255)}};
    const QString n = nome.toUpper();
    if (cores.contains(n)) return cores.value(n);
    bool ok = false;
    const qint64 v = nome.toLongLong(&ok);
    if (ok && v >= 0) return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));   // Delphi's BGR
    return QColor();
}

} // namespace

QColor RelatorioGerador::CorDelphi(const QString& nome) { return Cor(nome); }

namespace {

// Sets only what the component stores; the rest of the TFontChange stays unset, so that a font it
// is applied to keeps its own values there. A stored Font.Style is different: it sets all four
// style flags, so an empty set switches bold off instead of leaving it open.
TFontChange Fonte(const TComponenteGerador& c)
{
    TFontChange f;
    if (c.Tem(QStringLiteral("Font.Name"))) f.Family = c.Texto(QStringLiteral("Font.Name"));
    if (c.Tem(QStringLiteral("Font.Height")))
        f.Size = qAbs(c.Numero(QStringLiteral("Font.Height"))) * 72.0 / 96.0;
    // The size sources run from weakest to strongest, each overwriting the one before. Font.Height
    // is in pixels at 96 per inch and may be negative, so -16 gives 16 * 72 / 96 = 12 points. A
    // Font.Size overrides that, and FontSize overrides both.
    if (c.Tem(QStringLiteral("Font.Size"))) f.Size = c.Numero(QStringLiteral("Font.Size"));
    if (c.Tem(QStringLiteral("FontSize"))) f.Size = c.Numero(QStringLiteral("FontSize"));
    if (const TValorGerador* s = c.Propriedade(QStringLiteral("Font.Style"))) {
        f.Bold = s->conjunto.contains(QStringLiteral("fsBold"), Qt::CaseInsensitive);
        f.Italic = s->conjunto.contains(QStringLiteral("fsItalic"), Qt::CaseInsensitive);
        f.Underline = s->conjunto.contains(QStringLiteral("fsUnderline"), Qt::CaseInsensitive);
        f.StrikeOut = s->conjunto.contains(QStringLiteral("fsStrikeOut"), Qt::CaseInsensitive);
    }
    if (c.Tem(QStringLiteral("Font.Color"))) {
        const QColor cor = Cor(c.Texto(QStringLiteral("Font.Color")));
        if (cor.isValid()) f.Color = cor;
    }
    // A size of zero or less counts as not given.
    if (f.Size && *f.Size <= 0) f.Size.reset();
    return f;
}

// Fills in place, size, font, alignment, frame and background from the component, overwriting the
// zeros the item was created with. Alignments other than centre and right keep the item's default.
// Callers that want something else, such as justified text, set it after this call.
void Geometria(TReportItem& it, const TComponenteGerador& c)
{
    it.Name = c.Nome;
    it.X = Mm(c.Numero(QStringLiteral("Left")));
    it.Y = Mm(c.Numero(QStringLiteral("Top")));
    it.W = Mm(c.Numero(QStringLiteral("Width")));
    it.H = Mm(c.Numero(QStringLiteral("Height")));
    it.Font = Fonte(c);
    const QString a = c.Texto(QStringLiteral("Alignment"));
    if (a.compare(QLatin1String("taCenter"), Qt::CaseInsensitive) == 0) it.Align = TReportAlign::Center;
    if (a.compare(QLatin1String("taRightJustify"), Qt::CaseInsensitive) == 0) it.Align = TReportAlign::Right;
    // The sides are bits that add up, so any mix of the four can be drawn.
    int frame = fsNone;
    if (c.Booleano(QStringLiteral("Frame.DrawTop"))) frame |= fsTop;
    if (c.Booleano(QStringLiteral("Frame.DrawBottom"))) frame |= fsBottom;
    if (c.Booleano(QStringLiteral("Frame.DrawLeft"))) frame |= fsLeft;
    if (c.Booleano(QStringLiteral("Frame.DrawRight"))) frame |= fsRight;
    it.Frame = frame;
    if (c.Tem(QStringLiteral("Frame.Width"))) it.FrameWidth = Mm(c.Numero(QStringLiteral("Frame.Width")));
    if (c.Tem(QStringLiteral("Color")) && !c.Booleano(QStringLiteral("Transparent"), false)) {
        const QColor cor = Cor(c.Texto(QStringLiteral("Color")));
        // White is not stored as a background, so a control with the usual white colour does not
        // paint over what lies beneath it.
        if (cor.isValid() && cor != Qt::white) it.Background = cor;
    }
    if (c.Booleano(QStringLiteral("WordWrap"))) it.WordWrap = true;
    // A text that stretches wraps on as many lines as it takes; one sized to
    // fit prints whole on its line, past its stored width.
    if (it.WordWrap && c.Booleano(QStringLiteral("AutoStretch"))) {
        it.Stretch = true;
    } else if (c.AutoDimensiona()) {
        it.WordWrap = false;
        it.Clip = false;
    }
}

// Date masks are translated from Delphi's letters to Qt's, where "mm" means minutes and "MM"
// months. The order of the two replacements matters: "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy
// hh:mm", but with "nn" replaced first its minutes would end up as months too.
TReportFormat Formato(const QString& mascara, bool data)
{
    if (mascara.isEmpty()) return TReportFormat();
    if (data) {
        QString m = mascara;
        m.replace(QStringLiteral("mm"), QStringLiteral("MM")).replace(QStringLiteral("nn"), QStringLiteral("mm"));
        return TReportFormat::DateMask(m);
    }
    return TReportFormat::Mask(mascara);
}

// The field of a reference "cdsDados.CAMPO" or "CAMPO".
QPair<QString, QString> Referencia(const QString& ref)
{
    // Splits at the last dot, so the field is what follows it. Without a dot the dataset part is
    // empty, which callers read as the report's main dataset.
    const int ponto = ref.lastIndexOf(QLatin1Char('.'));
    if (ponto < 0) return {QString(), ref.trimmed()};
    return {TDocumentoGerador::NomeDataSet(ref.left(ponto)), ref.mid(ponto + 1).trimmed()};
}

// ---------------------------------------------------------------- expressions

// Terms of an expression joined by "+" at the top level.
QStringList Termos(const QString& e)
{
    // A "+" inside quotes or parentheses does not split: 'A+B' + SUM(X) gives two terms. A doubled
    // quote flips aspas twice and so leaves it as it was. Terms keep their quotes, which Literal
    // needs to recognise them. The list has at least one term, an empty one for an empty
    // expression.
    QStringList r;
    QString atual;
    int nivel = 0;
    bool aspas = false;
    for (QChar c : e) {
        if (c == QLatin1Char('\'')) aspas = !aspas;
        if (!aspas && c == QLatin1Char('(')) ++nivel;
        if (!aspas && c == QLatin1Char(')')) --nivel;
        if (!aspas && nivel == 0 && c == QLatin1Char('+')) {
            r << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    r << atual.trimmed();
    return r;
}

// The length test refuses a lone quote, which both starts and ends with itself.
bool Literal(const QString& t) { return t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')); }
// Call this only on a term Literal accepted, since the first and last characters are dropped
// unseen. 'D''A' becomes D'A.
QString SemAspas(const QString& t) { return t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")); }

// A fonte of Static means that the term is not an aggregate.
struct TAgregado {
    TTextSource fonte = TTextSource::Static;
    QString campo;
};

// The whole term must be the aggregate, so SUM(A)*2 is not one. COUNT may stand alone, while the
// others need a field and otherwise come back as Static. Of a reference such as
// SUM(cdsDados.VALOR) only the field VALOR is kept.
TAgregado Agregado(const QString& t)
{
    static const QRegularExpression f(QStringLiteral("^(SUM|AVERAGE|AVG|MIN|MAX|COUNT)\\s*(\\((.*)\\))?$"),
                                      QRegularExpression::CaseInsensitiveOption);
    const auto m = f.match(t);
    TAgregado a;
    if (!m.hasMatch()) return a;
    const QString nome = m.captured(1).toUpper();
    a.campo = Referencia(m.captured(3)).second;
    if (nome == QLatin1String("COUNT")) a.fonte = TTextSource::Count;
    else if (a.campo.isEmpty()) return TAgregado();
    else if (nome == QLatin1String("SUM")) a.fonte = TTextSource::Sum;
    else if (nome == QLatin1String("MIN")) a.fonte = TTextSource::Min;
    else if (nome == QLatin1String("MAX")) a.fonte = TTextSource::Max;
    else a.fonte = TTextSource::Avg;
    return a;
}

// An expression control: fields, literals, sums, counts, averages,
// minimum, maximum, page number, date and time.
void Expressao(TReportItem& it, const QString& expr, const QString& mascara, const QString& principal,
               const TContextoRelatorio& ctx)
{
    // There are two ways out. One aggregate surrounded by nothing but literals becomes an
    // aggregate item of the report itself: 'Total: ' + SUM(VALOR) + ' kg' gets the prefix "Total:
    // ", the field VALOR and the suffix " kg". Anything else becomes a Calc function that works
    // out its terms when called.
    const QStringList termos = Termos(expr);
    int agregados = 0, posAgregado = -1;
    for (int i = 0; i < termos.size(); ++i)
        if (Agregado(termos[i]).fonte != TTextSource::Static) {
            ++agregados;
            posAgregado = i;
        }
    const TReportFormat formato = Formato(mascara, false);
    if (agregados == 1) {
        bool soLiterais = true;
        for (int i = 0; i < termos.size(); ++i)
            if (i != posAgregado && !Literal(termos[i])) soLiterais = false;
        if (soLiterais) {
            const TAgregado a = Agregado(termos[posAgregado]);
            it.Source = a.fonte;
            it.Field = a.campo;
            for (int i = 0; i < posAgregado; ++i) it.Prefix += SemAspas(termos[i]);
            for (int i = posAgregado + 1; i < termos.size(); ++i) it.Suffix += SemAspas(termos[i]);
            it.Format = formato;
            return;
        }
    }
    it.Source = TTextSource::Calc;
    // The function is stored in the item and called after this method has returned, so it takes
    // copies and must not refer to ctx.
    auto dados = ctx.dados;
    it.Calc = [termos, principal, dados, formato](const TReportRow& row) -> QVariant {
        QVariant total;
        for (const QString& t : termos) {
            QVariant v;
            const QString u = t.toUpper();
            if (Literal(t)) v = SemAspas(t);
            else if (u == QLatin1String("PAGENUMBER") || u == QLatin1String("PAGE")) v = row.page();
            else if (u == QLatin1String("DATE")) v = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            else if (u == QLatin1String("TIME")) v = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            else if (u == QLatin1String("DATETIME") || u == QLatin1String("NOW"))
                v = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            else if (!t.isEmpty() && (t[0].isDigit())) v = t.toDouble();
            else {
                // A name is tried in three steps: as a field of the printing row, if it belongs to
                // the main dataset; then as a field of the first visible row of its dataset; and
                // last as plain text, when there is no such dataset.
                const auto ref = Referencia(t);
                if ((ref.first.isEmpty() || ref.first.compare(principal, Qt::CaseInsensitive) == 0) && row.isValid()
                    && row.has(ref.second))
                    v = row.value(ref.second);
                else if (const TDadosGerador* d = dados(ref.first.isEmpty() ? principal : ref.first)) {
                    const QVector<int> vis = d->Visiveis();
                    v = vis.isEmpty() ? QVariant() : d->Valor(vis.first(), ref.second);
                } else {
                    v = t;   // printed as written
                }
            }
            // Until a term gives a valid value, the next one simply takes its place, so missing
            // leading terms add nothing.
            if (!total.isValid()) {
                total = v;
                continue;
            }
            bool n1 = false, n2 = false;
            const double a = total.toDouble(&n1), b = v.toDouble(&n2);
            // Terms are combined from left to right, and "+" adds only when both sides are numbers
            // and neither is a string. So 2 + 3 gives 5, 2 + '3' joins the texts, and 1 + 2 + 'x'
            // adds first and joins afterwards.
            const bool numeros = n1 && n2 && total.typeId() != QMetaType::QString && v.typeId() != QMetaType::QString;
            total = numeros ? QVariant(a + b) : QVariant(TReportFormat::autoText(total) + TReportFormat::autoText(v));
        }
        // The mask is for numbers and other typed values; a total that has become text is returned
        // as it is.
        if (formato.kind() != TReportFormat::fkAuto && total.typeId() != QMetaType::QString) return formato.apply(total);
        return total;
    };
}

// ---------------------------------------------------------------- controls

void Controle(TReportBand& banda, const TComponenteGerador& c, const QString& principal, const TContextoRelatorio& ctx)
{
    // Classes are compared in upper case, and a class not handled in the chain below adds nothing
    // to the band.
    const QString classe = c.Classe.toUpper();
    // Adds a label with an empty box, which Geometria then fills in. The text branches share it
    // and adjust the returned item afterwards, so their own settings win over the stored ones.
    auto texto = [&](const QString& t, bool justificado) -> TReportItem& {
        TReportItem& it = banda.AddLabel(0, 0, 0, 0, t);
        Geometria(it, c);
        if (justificado) it.justify();
        // Placeholders of dataset fields take the row that prints.
        if (t.contains(QStringLiteral("</"))) {
            // Placeholders are expanded in two rounds. The first runs now, without a row; if none
            // remain the result is fixed text. Otherwise the half-expanded text is kept and
            // completed for the row being printed, so the first round is not repeated.
            const QString inicial = ctx.expande(t, nullptr, QString());
            if (inicial.contains(QStringLiteral("</"))) {
                it.Source = TTextSource::Calc;
                auto expande = ctx.expandeCampos;
                it.Calc = [inicial, expande, principal](const TReportRow& row) -> QVariant {
                    return expande(inicial, row.isValid() ? &row : nullptr, principal);
                };
            } else {
                it.Text = inicial;
            }
        }
        return it;
    };
    if (classe == QLatin1String("TQRPLABEL") || classe == QLatin1String("TQRLABEL")) {
        texto(c.Texto(QStringLiteral("Caption")), false);
    } else if (classe == QLatin1String("TQRECC_LABEL")) {
        texto(c.Texto(QStringLiteral("Caption")), true);
    } else if (classe == QLatin1String("TQRECC_MEMO")) {
        TReportItem& it = texto(c.Linhas(QStringLiteral("Lines.Strings")).join(QLatin1Char('\n')), true);
        // The memo was asked for as justified, and a stored taCenter takes precedence over that.
        if (it.Align == TReportAlign::Justify && c.Texto(QStringLiteral("Alignment")).compare(QLatin1String("taCenter"), Qt::CaseInsensitive) == 0)
            it.Align = TReportAlign::Center;
        // Replaces what Geometria decided: a memo stretches by AutoStretch alone, even without
        // WordWrap.
        it.Stretch = c.Booleano(QStringLiteral("AutoStretch"), false);
    } else if (classe == QLatin1String("TQRRICHEDIT")) {
        TReportItem& it = texto(RelatorioGerador::TextoSimples(c.Linhas(QStringLiteral("Lines.Strings")).join(QLatin1Char('\n'))), false);
        it.memo(false);
    } else if (classe == QLatin1String("TQRDBTEXT") || classe == QLatin1String("TQRDBRICHTEXT")) {
        const QString ds = TDocumentoGerador::NomeDataSet(c.Texto(QStringLiteral("DataSet")));
        const QString campo = c.Texto(QStringLiteral("DataField"));
        TReportItem& it = banda.AddField(0, 0, 0, 0, campo);
        Geometria(it, c);
        // The column type is needed to choose the mask's kind, as the same letters mean different
        // things in a date mask and a number mask. Without the dataset or the column the mask is
        // treated as a number mask.
        const TDadosGerador* d = ctx.dados(ds);
        const int col = d ? d->Campo(campo) : -1;
        const bool data = d && col >= 0 && (d->tipos[col] == DbType::Date || d->tipos[col] == DbType::Timestamp);
        it.Format = Formato(c.Texto(QStringLiteral("Mask")), data);
        if (classe == QLatin1String("TQRDBRICHTEXT")) it.memo(false);
        if (ds.compare(principal, Qt::CaseInsensitive) != 0 || !d || col < 0) {
            // Another dataset: its first row.
            QVariant v;
            if (d && col >= 0) {
                // The value is taken once, during the build, and repeated on whichever row prints.
                // This differs from an expression, which looks up the other dataset when it is
                // evaluated. With no visible row or unknown field the item gets an invalid value.
                const QVector<int> vis = d->Visiveis();
                if (!vis.isEmpty()) v = d->linhas[vis.first()].value(col);
            }
            it.Source = TTextSource::Calc;
            it.Calc = [v](const TReportRow&) { return v; };
        }
    } else if (classe == QLatin1String("TQREXPR")) {
        TReportItem& it = banda.AddLabel(0, 0, 0, 0, QString());
        Geometria(it, c);
        Expressao(it, c.Texto(QStringLiteral("Expression")), c.Texto(QStringLiteral("Mask")), principal, ctx);
    } else if (classe == QLatin1String("TQRSHAPE")) {
        // Lines run through the middle of the control's box: a horizontal one with its top at 10
        // mm and a height of 4 mm is drawn at 12 mm. Shapes not named in the chain are drawn as
        // rectangles.
        const QString forma = c.Texto(QStringLiteral("Shape")).toUpper();
        const qreal x = Mm(c.Numero(QStringLiteral("Left"))), y = Mm(c.Numero(QStringLiteral("Top")));
        const qreal w = Mm(c.Numero(QStringLiteral("Width"))), h = Mm(c.Numero(QStringLiteral("Height")));
        const qreal pena = Mm(c.Numero(QStringLiteral("Pen.Width"), 1));
        const QColor cor = c.Tem(QStringLiteral("Pen.Color")) ? Cor(c.Texto(QStringLiteral("Pen.Color"))) : QColor(Qt::black);
        TReportItem* it = nullptr;
        if (forma == QLatin1String("QRSHORLINE"))
            it = &banda.AddLine(x, y + h / 2, x + w, y + h / 2, pena);
        else if (forma == QLatin1String("QRSVERTLINE"))
            it = &banda.AddLine(x + w / 2, y, x + w / 2, y + h, pena);
        else if (forma == QLatin1String("QRSCIRCLE"))
            it = &banda.AddShape(TReportShape::Ellipse, x, y, w, h);
        else if (forma == QLatin1String("QRSTOPANDBOTTOM")) {
            banda.AddLine(x, y, x + w, y, pena).named(c.Nome);
            it = &banda.AddLine(x, y + h, x + w, y + h, pena);
        } else if (forma == QLatin1String("QRSRIGHTANDLEFT")) {
            banda.AddLine(x, y, x, y + h, pena).named(c.Nome);
            it = &banda.AddLine(x + w, y, x + w, y + h, pena);
        } else
            it = &banda.AddRect(x, y, w, h);
        it->Name = c.Nome;
        it->PenWidth = pena;
        if (cor.isValid()) it->PenColor = cor;
        // A fill needs a stored brush colour and a style other than bsClear. White is left out
        // here as well, so the shape stays open.
        if (c.Tem(QStringLiteral("Brush.Color")) && c.Texto(QStringLiteral("Brush.Style")).compare(QLatin1String("bsClear"), Qt::CaseInsensitive) != 0) {
            const QColor b = Cor(c.Texto(QStringLiteral("Brush.Color")));
            if (b.isValid() && b != Qt::white) it->Brush = b;
        }
    } else if (classe == QLatin1String("TQRIMAGE")) {
        const TValorGerador* dados = c.Propriedade(QStringLiteral("Picture.Data"));
        const QImage img = dados ? RelatorioGerador::Imagem(dados->binario) : QImage();
        const qreal x = Mm(c.Numero(QStringLiteral("Left"))), y = Mm(c.Numero(QStringLiteral("Top")));
        const qreal w = Mm(c.Numero(QStringLiteral("Width"))), h = Mm(c.Numero(QStringLiteral("Height")));
        // A picture of a kind we do not read prints as an empty frame.
        TReportItem& it = img.isNull() ? banda.AddRect(x, y, w, h) : banda.AddPicture(x, y, w, h, img);
        it.Name = c.Nome;
        // Fit concerns pictures only; the empty frame used in place of an unreadable one has
        // nothing to scale.
        if (!img.isNull()) it.Fit = c.Booleano(QStringLiteral("Stretch")) ? TPictureFit::Stretch : TPictureFit::KeepAspect;
    } else if (classe == QLatin1String("TQRDBIMAGE")) {
        TReportItem& it = banda.AddPictureField(Mm(c.Numero(QStringLiteral("Left"))), Mm(c.Numero(QStringLiteral("Top"))),
                                                Mm(c.Numero(QStringLiteral("Width"))), Mm(c.Numero(QStringLiteral("Height"))),
                                                c.Texto(QStringLiteral("DataField")));
        it.Name = c.Nome;
    } else if (classe == QLatin1String("TQRPGRID")) {
        TReportItem& it = banda.AddRect(Mm(c.Numero(QStringLiteral("Left"))), Mm(c.Numero(QStringLiteral("Top"))),
                                        Mm(c.Numero(QStringLiteral("Width"))), Mm(c.Numero(QStringLiteral("Height"))));
        it.Name = c.Nome;
    } else if (classe == QLatin1String("TQRBARCODE")) {
        // Interleaved 2 of 5, painted by us; a text that is not digits
        // prints as text in a frame.
        const qreal x = Mm(c.Numero(QStringLiteral("Left"))), y = Mm(c.Numero(QStringLiteral("Top")));
        const qreal w = Mm(c.Numero(QStringLiteral("Width"))), h = Mm(c.Numero(QStringLiteral("Height")));
        const QString campo = c.Texto(QStringLiteral("DataField"));
        // With a field the bars depend on the row, so the image is made by Calc when the item is
        // evaluated, and nothing further is read from the control. A missing row or field gives an
        // invalid value.
        if (!campo.isEmpty()) {
            TReportItem& it = banda.AddPictureField(x, y, w, h, campo);
            it.Name = c.Nome;
            it.Calc = [campo](const TReportRow& row) -> QVariant {
                return row.isValid() && row.has(campo) ? QVariant(RelatorioGerador::CodigoBarras(row.str(campo).trimmed())) : QVariant();
            };
            return;
        }
        // Without a field the text is settled now: Text, or Caption when Text is absent, expanded
        // with no row at hand. Trimming matters because a blank is not a digit and would make
        // CodigoBarras refuse the value.
        const QString valor =
            ctx.expandeCampos(ctx.expande(c.Texto(QStringLiteral("Text"), c.Texto(QStringLiteral("Caption"))), nullptr, QString()),
                              nullptr, QString())
                .trimmed();
        const QImage barras = RelatorioGerador::CodigoBarras(valor);
        if (!barras.isNull()) {
            banda.AddPicture(x, y, w, h, barras).named(c.Nome);
        } else {
            TReportItem& it = texto(valor, false);
            it.Frame = fsAll;
            it.Align = TReportAlign::Center;
        }
    }
}

} // namespace

// Tries the bytes as a plain picture first and only then looks for a class name in front. The
// result is a null image when neither way can be decoded, and callers must test for that.
QImage RelatorioGerador::Imagem(const QByteArray& dados)
{
    QImage img;
    if (img.loadFromData(dados)) return img;
    // The designer keeps the picture's class name in front ("TJPEGImage",
    // "TPngImage"); a bitmap has its size after it.
    if (dados.size() > 2) {
        // The first byte is the length of the name. For "TBitmap" it is 7, the name fills bytes 1
        // to 7, the size bytes 8 to 11, and the picture starts at byte 12. The size test ensures
        // that at least one byte follows the name.
        const int n = quint8(dados[0]);
        if (n > 1 && n < 64 && dados.size() > n + 1 && dados[1] == 'T') {
            const QByteArray classe = dados.mid(1, n);
            QByteArray resto = dados.mid(1 + n);
            if (classe == "TBitmap" && resto.size() > 4) resto = resto.mid(4);
            if (img.loadFromData(resto)) return img;
        }
    }
    return QImage();
}

// Returns the code as an image with a fixed height of 60 pixels, to be scaled by the item that
// shows it. An empty text or one with anything but the digits 0 to 9 gives a null image. isDigit
// also accepts digits of other scripts, which the comparison with '9' shuts out.
QImage RelatorioGerador::CodigoBarras(const QString& digitos)
{
    if (digitos.isEmpty()) return QImage();
    for (QChar c : digitos)
        if (!c.isDigit() || c.unicode() > '9') return QImage();
    // Digits are coded in pairs, so an odd count gets a leading zero: "123" is drawn as "0123".
    QString d = digitos.size() % 2 ? QStringLiteral("0") + digitos : digitos;
    // Narrow and wide elements of each digit.
    static const char* padroes[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    // Bars and spaces alternate, starting with a bar.
    QString elementos = QStringLiteral("nnnn");
    // The first digit of a pair sets the widths of five bars and the second those of the five
    // spaces between them. "12" mixes wnnnw and nwnnw into wnnwnnnnww. The start has four elements
    // and a pair ten, so an even index remains a bar throughout, which the drawing loop relies on.
    for (int i = 0; i < d.size(); i += 2) {
        const char* barras = padroes[d[i].digitValue()];
        const char* espacos = padroes[d[i + 1].digitValue()];
        for (int k = 0; k < 5; ++k) elementos += QLatin1Char(barras[k]) + QString(QLatin1Char(espacos[k]));
    }
    elementos += QStringLiteral("wnn");
    const int estreito = 2, largo = 5, margem = 10, altura = 60;
    // Measured with the same widths the drawing uses. A pair has four wide and six narrow
    // elements, 32 pixels; with 20 for the margins, 8 for the start and 9 for the stop, two digits
    // take 69.
    int largura = 2 * margem;
    for (QChar e : elementos) largura += e == QLatin1Char('w') ? largo : estreito;
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::white);
    int x = margem;
    for (int i = 0; i < elementos.size(); ++i) {
        const int w = elementos[i] == QLatin1Char('w') ? largo : estreito;
        if (i % 2 == 0)
            for (int px = x; px < x + w; ++px)
                for (int py = 0; py < altura; ++py) img.setPixel(px, py, qRgb(0, 0, 0));
        x += w;
    }
    return img;
}

// Reduces RTF to its plain text; a text without the RTF opening is returned unchanged. Braces are
// dropped, control words are read and left out, and the remaining characters are copied. The
// branches set i to the last character they used, because the loop adds one more.
QString RelatorioGerador::TextoSimples(const QString& rtf)
{
    if (!rtf.trimmed().startsWith(QStringLiteral("{\\rtf"))) return rtf;
    QString r;
    int nivel = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            ++nivel;
        } else if (c == QLatin1Char('}')) {
            --nivel;
        } else if (c == QLatin1Char('\\')) {
            int f = i + 1;
            if (f < rtf.size() && !rtf[f].isLetter()) {
                if (rtf[f] == QLatin1Char('\'') && f + 2 < rtf.size()) {
                    // The two hex digits become a character of the same code, so \'e9 gives é.
                    r += QChar(rtf.mid(f + 1, 2).toInt(nullptr, 16));
                    i = f + 2;
                } else {
                    r += rtf[f];
                    i = f;
                }
                continue;
            }
            while (f < rtf.size() && rtf[f].isLetter()) ++f;
            // The word ends at the first non-letter, so \pard is not mistaken for \par. A number
            // after it and one single blank belong to the control word too: "\b0 texto" leaves
            // "texto", while a second blank would be kept as text.
            const QString palavra = rtf.mid(i + 1, f - i - 1);
            while (f < rtf.size() && (rtf[f].isDigit() || rtf[f] == QLatin1Char('-'))) ++f;
            if (f < rtf.size() && rtf[f] == QLatin1Char(' ')) ++f;
            if (palavra == QLatin1String("par") || palavra == QLatin1String("line")) r += QLatin1Char('\n');
            if (palavra == QLatin1String("fonttbl") || palavra == QLatin1String("colortbl") || palavra == QLatin1String("stylesheet")) {
                // Skip the whole group.
                int n = 1;
                // The group's opening brace has already been read, hence the count from 1. Nested
                // groups raise it, and the loop stops just after the brace that closes the table,
                // or at the end of the text.
                while (f < rtf.size() && n > 0) {
                    if (rtf[f] == QLatin1Char('{')) ++n;
                    if (rtf[f] == QLatin1Char('}')) --n;
                    ++f;
                }
                --nivel;
            }
            // Line breaks in the RTF source are not part of the text; only \par and \line make new
            // lines.
            i = f - 1;
        } else if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            r += c;
        }
    }
    return r.trimmed();
}

// The caller owns the report returned. doc.Raiz must be set, as it is used without a test, while
// dataset may be null and otherwise receives the main dataset's name. The functions stored in the
// report keep copies of the callbacks in ctx, so whatever those callbacks reach must live as long
// as the report is printed.
std::unique_ptr<TReport> RelatorioGerador::Monta(const TDocumentoGerador& doc, const TContextoRelatorio& ctx, QString* dataset)
{
    auto r = std::make_unique<TReport>();
    const TComponenteGerador& raiz = *doc.Raiz;
    const QString principal = TDocumentoGerador::NomeDataSet(raiz.Texto(QStringLiteral("DataSet")));
    if (dataset) *dataset = principal;
    r->Caption = ctx.titulo;
    const TFontChange fr = Fonte(raiz);
    r->Font = fr.applyTo(r->Font);
    // The list holds, in order, bottom margin, length, left margin, width, right margin and top
    // margin, in tenths of a millimetre. The shorter side goes first whatever was stored: 2970 by
    // 2100 gives 210 by 297, and landscape is told by Orientation alone. A size with a zero side
    // leaves the default paper.
    if (const TValorGerador* v = raiz.Propriedade(QStringLiteral("Page.Values")); v && v->lista.size() >= 6) {
        const qreal comprimento = v->lista[1].Numero() / 10, largura = v->lista[3].Numero() / 10;
        if (comprimento > 0 && largura > 0) r->Page.Size = QSizeF(qMin(largura, comprimento), qMax(largura, comprimento));
        r->Page.BottomMargin = v->lista[0].Numero() / 10;
        r->Page.LeftMargin = v->lista[2].Numero() / 10;
        r->Page.RightMargin = v->lista[4].Numero() / 10;
        r->Page.TopMargin = v->lista[5].Numero() / 10;
    }
    if (raiz.Texto(QStringLiteral("Page.Orientation")).compare(QLatin1String("poLandscape"), Qt::CaseInsensitive) == 0)
        r->Page.Orientation = TPageOrientation::Landscape;

    // Group footers are named by their groups.
    QHash<QString, TReportGroup*> rodapes;
    // Bands are taken in the order doc.Bandas gives them. A group has to come before its footer,
    // since the footer finds its group through the entry the group left in rodapes.
    for (TComponenteGerador* b : doc.Bandas()) {
        const qreal altura = Mm(b->Numero(QStringLiteral("Height")));
        TReportBand* banda = nullptr;
        const QString classe = b->Classe.toUpper();
        if (classe == QLatin1String("TQRGROUP")) {
            const QString expr = b->Texto(QStringLiteral("Expression"));
            const auto ref = Referencia(expr);
            // A group without an expression gets the same key, 1, for all rows. Otherwise the
            // expression is reduced to its field, so "cdsDados.CLIENTE" groups by CLIENTE.
            TReportGroup& g = ref.second.isEmpty() ? r->AddGroup(TReportCalc([](const TReportRow&) { return QVariant(1); }))
                                                   : r->AddGroup(ref.second);
            g.Name = b->Nome;
            banda = &g.Header(altura);
            if (b->Tem(QStringLiteral("FooterBand"))) rodapes.insert(b->Texto(QStringLiteral("FooterBand")).toUpper(), &g);
        } else if (classe == QLatin1String("TQRSUBDETAIL")) {
            const QString ds = TDocumentoGerador::NomeDataSet(b->Texto(QStringLiteral("DataSet")));
            auto dados = ctx.dados;
            // The source is made when the function is called, not now, from the dataset known at
            // that time. The row passed in is not used, so the detail's rows do not depend on it.
            // A dataset that is not found gives an empty list instead of a null source.
            TReportSection& s = r->Data().AddSubDetail([ds, dados](const TReportRow&) -> std::unique_ptr<TReportSource> {
                const TDadosGerador* d = dados(ds);
                if (!d) return std::make_unique<TListReportSource>(QStringList(), QVector<QVariantList>());
                return std::make_unique<TFonteGerador>(*d);
            });
            s.Name = b->Nome;
            banda = &s.Detail(altura);
        } else if (classe == QLatin1String("TQRBAND")) {
            const QString tipo = b->Texto(QStringLiteral("BandType")).toUpper();
            if (tipo == QLatin1String("RBTITLE")) banda = &r->TitleBand(altura);
            else if (tipo == QLatin1String("RBPAGEHEADER")) banda = &r->PageHeader(altura);
            else if (tipo == QLatin1String("RBCOLUMNHEADER")) banda = &r->ColumnHeader(altura);
            else if (tipo == QLatin1String("RBDETAIL") || tipo.isEmpty()) banda = &r->Detail(altura);
            else if (tipo == QLatin1String("RBSUMMARY")) banda = &r->Summary(altura);
            else if (tipo == QLatin1String("RBPAGEFOOTER")) banda = &r->PageFooter(altura);
            else if (tipo == QLatin1String("RBGROUPFOOTER")) {
                // Names are compared in upper case on both sides. A footer no group has named
                // stays without a band and is skipped below.
                if (TReportGroup* g = rodapes.value(b->Nome.toUpper())) banda = &g->Footer(altura);
            }
        }
        // The controls of such a band are skipped along with it.
        if (!banda) continue;   // bands of kinds this engine does not print
        banda->Name = b->Nome;
        banda->Font = Fonte(*b);
        if (b->Tem(QStringLiteral("Color"))) {
            const QColor cor = Cor(b->Texto(QStringLiteral("Color")));
            if (cor.isValid() && cor != Qt::white) banda->Color = cor;
        }
        if (b->Booleano(QStringLiteral("ForceNewPage"))) banda->ForceNewPage = true;
        // Controls come last, when the band exists and its own font and colour are set.
        for (TComponenteGerador* c : doc.ControlesDe(b->Nome)) Controle(*banda, *c, principal, ctx);
    }
    return r;
}
