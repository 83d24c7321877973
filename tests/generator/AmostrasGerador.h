// Small documents written for the tests: a report with each band and
// control kind fed by one dataset chain, and a chart. Lines end in CR LF as
// installed documents keep them.
#pragma once

#include "UGeradorDocumento.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Amostras {

// Joins lines with CR LF and also ends the last one, so {"a", "b"} gives "a\r\nb\r\n". The
// builders below all return their text through it, which keeps the line ends uniform and makes
// each piece complete by itself.
inline QString Texto(const QStringList& linhas) { return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// Takes the bare name and adds the prefix itself: "Dados" becomes object sqlDados. Provider must
// be given the same bare name, or its DataSet will point at an object that does not exist.
inline QString SqlDataSet(const QString& nome, const QString& comando, const QString& conexao = QString())
{
    // The command ends up inside a quoted string, where an apostrophe is written twice: UF = 'SP'
    // is stored as UF = ''SP''. The replacement works on a copy because replace changes the string
    // it is called on and the parameter is const.
    QStringList l = {QStringLiteral("object sql%1: TSQLDataSet").arg(nome),
                     QStringLiteral("  Tag = 1"),
                     QStringLiteral("  CommandText = '%1'").arg(QString(comando).replace(QLatin1Char('\''), QStringLiteral("''"))),
                     QStringLiteral("  MaxBlobSize = -1"),
                     QStringLiteral("  Params = <>")};
    // Without a connection name the property is left out altogether, not written empty, so a test
    // can have a dataset that names no connection.
    if (!conexao.isEmpty()) l << QStringLiteral("  SQLConnection = DMConexao.%1").arg(conexao);
    // The position and the closing "end" are added last so that the optional connection line falls
    // inside the object.
    l << QStringLiteral("  Left = 24") << QStringLiteral("  Top = 16") << QStringLiteral("end");
    return Texto(l);
}

// Second link of the chain: from "Dados" it makes dspDados, which reads sqlDados. It takes the
// bare name, as SqlDataSet does.
inline QString Provider(const QString& nome)
{
    return Texto({QStringLiteral("object dsp%1: TDataSetProvider").arg(nome), QStringLiteral("  Tag = 1"),
                  QStringLiteral("  DataSet = sql%1").arg(nome),
                  QStringLiteral("  Options = [poAllowCommandText, poRetainServerOrder]"), QStringLiteral("  Left = 56"),
                  QStringLiteral("  Top = 16"), QStringLiteral("end")});
}

// Unlike the two builders before it, this one takes the full object name and uses it unchanged.
inline QString ClientDataSet(const QString& nome)
{
    // The provider's name is derived by cutting a leading "cds": "cdsDados" asks for dspDados, the
    // object Provider("Dados") writes. A name without that prefix is used whole, so "Dados" asks
    // for dspDados too. The prefix test is case sensitive.
    return Texto({QStringLiteral("object %1: TClientDataSet").arg(nome), QStringLiteral("  Tag = 1"),
                  QStringLiteral("  Aggregates = <>"), QStringLiteral("  Params = <>"),
                  QStringLiteral("  ProviderName = 'dsp%1'").arg(nome.startsWith(QLatin1String("cds")) ? nome.mid(3) : nome),
                  QStringLiteral("  Left = 88"),
                  QStringLiteral("  Top = 16"), QStringLiteral("end")});
}

// Puts "ds" before the full dataset name, without cutting anything: "cdsDados" gives dscdsDados.
// The row key in LinhasRelatorio has to be spelled the same way.
inline QString DataSource(const QString& nome)
{
    return Texto({QStringLiteral("object ds%1: TDataSource").arg(nome), QStringLiteral("  Tag = 1"),
                  QStringLiteral("  DataSet = %1").arg(nome), QStringLiteral("  Left = 120"), QStringLiteral("  Top = 16"),
                  QStringLiteral("end")});
}

// A report on the client dataset "cdsDados": title, column header, a group
// on UF, detail, group footer and summary.
inline QString Relatorio(const QString& dataset = QStringLiteral("cdsDados"))
{
    // Bands are nested in the report, while the controls on them come as separate rows that name a
    // band as parent; renaming a band here means changing those rows. The tops stack without gaps:
    // 38 + 40 = 78, 78 + 20 = 98, and so on to 154. Page sizes are in tenths of a millimetre, so
    // A4 is 2970 by 2100, and the title's 40 pixels at 96 per inch make 105.83. The group names
    // its footer band before that band appears, so the link can only be resolved after the whole
    // text is read.
    return Texto({
        QStringLiteral("object qrpReport: TQuickRep"),
        QStringLiteral("  Tag = 1"),
        QStringLiteral("  Left = 8"),
        QStringLiteral("  Top = 8"),
        QStringLiteral("  Width = 794"),
        QStringLiteral("  Height = 1123"),
        QStringLiteral("  DataSet = %1").arg(dataset),
        QStringLiteral("  Font.Charset = DEFAULT_CHARSET"),
        QStringLiteral("  Font.Color = clWindowText"),
        QStringLiteral("  Font.Height = -13"),
        QStringLiteral("  Font.Name = 'Arial'"),
        QStringLiteral("  Font.Style = []"),
        QStringLiteral("  Functions.Strings = ("),
        QStringLiteral("    'PAGENUMBER'"),
        QStringLiteral("    'COLUMNNUMBER'"),
        QStringLiteral("    'REPORTTITLE')"),
        QStringLiteral("  Functions.DATA = ("),
        QStringLiteral("    '0'"),
        QStringLiteral("    '0'"),
        QStringLiteral("    #39#39)"),
        QStringLiteral("  Options = [FirstPageHeader, LastPageFooter]"),
        QStringLiteral("  Page.Columns = 1"),
        QStringLiteral("  Page.Orientation = poPortrait"),
        QStringLiteral("  Page.PaperSize = A4"),
        QStringLiteral("  Page.Values = ("),
        QStringLiteral("    100.000000000000000000"),
        QStringLiteral("    2970.000000000000000000"),
        QStringLiteral("    100.000000000000000000"),
        QStringLiteral("    2100.000000000000000000"),
        QStringLiteral("    100.000000000000000000"),
        QStringLiteral("    100.000000000000000000"),
        QStringLiteral("    0.000000000000000000)"),
        QStringLiteral("  PrinterSettings.Copies = 1"),
        QStringLiteral("  PrintIfEmpty = True"),
        QStringLiteral("  ReportTitle = 'Relat'#243'rio de teste'"),
        QStringLiteral("  SnapToGrid = True"),
        QStringLiteral("  Units = MM"),
        QStringLiteral("  Zoom = 100"),
        QStringLiteral("  PrevFormStyle = fsNormal"),
        QStringLiteral("  object QRBandTitulo: TQRBand"),
        QStringLiteral("    Left = 38"),
        QStringLiteral("    Top = 38"),
        QStringLiteral("    Width = 718"),
        QStringLiteral("    Height = 40"),
        QStringLiteral("    Frame.DrawBottom = True"),
        QStringLiteral("    Size.Values = ("),
        QStringLiteral("      105.833333333333300000"),
        QStringLiteral("      1899.708333333333000000)"),
        QStringLiteral("    BandType = rbTitle"),
        QStringLiteral("  end"),
        QStringLiteral("  object QRBandCabecalho: TQRBand"),
        QStringLiteral("    Left = 38"),
        QStringLiteral("    Top = 78"),
        QStringLiteral("    Width = 718"),
        QStringLiteral("    Height = 20"),
        QStringLiteral("    BandType = rbColumnHeader"),
        QStringLiteral("  end"),
        QStringLiteral("  object QRGroupUF: TQRGroup"),
        QStringLiteral("    Left = 38"),
        QStringLiteral("    Top = 98"),
        QStringLiteral("    Width = 718"),
        QStringLiteral("    Height = 20"),
        QStringLiteral("    Expression = '%1.UF'").arg(dataset),
        QStringLiteral("    FooterBand = QRBandRodapeGrupo"),
        QStringLiteral("    Master = qrpReport"),
        QStringLiteral("  end"),
        QStringLiteral("  object QRBandDetalhe: TQRBand"),
        QStringLiteral("    Left = 38"),
        QStringLiteral("    Top = 118"),
        QStringLiteral("    Width = 718"),
        QStringLiteral("    Height = 18"),
        QStringLiteral("    BandType = rbDetail"),
        QStringLiteral("  end"),
        QStringLiteral("  object QRBandRodapeGrupo: TQRBand"),
        QStringLiteral("    Left = 38"),
        QStringLiteral("    Top = 136"),
        QStringLiteral("    Width = 718"),
        QStringLiteral("    Height = 18"),
        QStringLiteral("    BandType = rbGroupFooter"),
        QStringLiteral("  end"),
        QStringLiteral("  object QRBandResumo: TQRBand"),
        QStringLiteral("    Left = 38"),
        QStringLiteral("    Top = 154"),
        QStringLiteral("    Width = 718"),
        QStringLiteral("    Height = 24"),
        QStringLiteral("    BandType = rbSummary"),
        QStringLiteral("  end"),
        QStringLiteral("end"),
    });
}

// Writes a label with a fixed size; only the position, the caption and the class vary. The class
// is a parameter so that the same text can be produced as TQRPLabel, the default, or as TQRLabel,
// which the title uses.
inline QString Label(const QString& nome, const QString& caption, int left = 8, int top = 2, const QString& classe = QStringLiteral("TQRPLabel"))
{
    // Apostrophes are doubled in a copy, as the caption is const. Accented letters stay as they
    // are, so "Código" is written directly, whereas Relatorio writes its title with a character
    // code (#243); the samples thus hold both spellings.
    QString c = caption;
    c.replace(QLatin1Char('\''), QStringLiteral("''"));
    return Texto({QStringLiteral("object %1: %2").arg(nome, classe), QStringLiteral("  Tag = 1"),
                  QStringLiteral("  Left = %1").arg(left), QStringLiteral("  Top = %1").arg(top),
                  QStringLiteral("  Width = 300"), QStringLiteral("  Height = 17"),
                  QStringLiteral("  Alignment = taLeftJustify"), QStringLiteral("  AutoSize = False"),
                  QStringLiteral("  Caption = '%1'").arg(c), QStringLiteral("  Color = clWhite"),
                  QStringLiteral("  Font.Name = 'Arial'"), QStringLiteral("  Font.Style = [fsBold]"),
                  QStringLiteral("  Transparent = False"), QStringLiteral("  FontSize = 10"), QStringLiteral("end")});
}

// Binds a text to one field of a dataset. The field and the mask go between quotes with no
// doubling, so neither may contain an apostrophe. The top is fixed at 1, so texts on one band are
// set apart by their left position alone.
inline QString DBText(const QString& nome, const QString& dataset, const QString& campo, int left = 8,
                      const QString& mascara = QString())
{
    QStringList l = {QStringLiteral("object %1: TQRDBText").arg(nome), QStringLiteral("  Tag = 1"),
                     QStringLiteral("  Left = %1").arg(left), QStringLiteral("  Top = 1"), QStringLiteral("  Width = 100"),
                     QStringLiteral("  Height = 16"), QStringLiteral("  DataSet = %1").arg(dataset),
                     QStringLiteral("  DataField = '%1'").arg(campo)};
    // The mask is written only when there is one: the value column passes "#,##0.00", while the
    // code and name columns leave the property out.
    if (!mascara.isEmpty()) l << QStringLiteral("  Mask = '%1'").arg(mascara);
    l << QStringLiteral("  FontSize = 8") << QStringLiteral("end");
    return Texto(l);
}

// The master is the band whose rows feed the expression, not the band the control stands on. That
// is why the group footer and the summary both name the detail band.
inline QString Expr(const QString& nome, const QString& expressao, int left = 8, const QString& master = QStringLiteral("qrpReport.QRBandDetalhe"))
{
    // Expressions can hold string literals of their own, so their apostrophes are doubled inside
    // the outer quotes: 'Total: ' + COUNT is written as '''Total: '' + COUNT'.
    return Texto({QStringLiteral("object %1: TQRExpr").arg(nome), QStringLiteral("  Tag = 1"),
                  QStringLiteral("  Left = %1").arg(left), QStringLiteral("  Top = 2"), QStringLiteral("  Width = 200"),
                  QStringLiteral("  Height = 17"), QStringLiteral("  Alignment = taRightJustify"),
                  QStringLiteral("  Master = %1").arg(master), QStringLiteral("  ResetAfterPrint = False"),
                  QStringLiteral("  Expression = '%1'").arg(QString(expressao).replace(QLatin1Char('\''), QStringLiteral("''"))),
                  QStringLiteral("  FontSize = 8"), QStringLiteral("end")});
}

// A horizontal rule at the band's upper edge. Its width of 718 equals that of the bands in
// Relatorio, so it runs across the whole band.
inline QString Forma(const QString& nome)
{
    return Texto({QStringLiteral("object %1: TQRShape").arg(nome), QStringLiteral("  Tag = 1"), QStringLiteral("  Left = 0"),
                  QStringLiteral("  Top = 0"), QStringLiteral("  Width = 718"), QStringLiteral("  Height = 2"),
                  QStringLiteral("  Shape = qrsHorLine"), QStringLiteral("  Pen.Width = 2"), QStringLiteral("end")});
}

// A memo with lines, a long text cut into pieces, a picture and a barcode.
inline QString Memo(const QString& nome)
{
    // The memo has two lines of text although they take three lines here: a trailing + joins the
    // next quoted piece to the one before. Codes such as #233 stand between quoted pieces without
    // a plus, and #39 is an apostrophe, so the end reads: com 'aspas' no meio. A reader that took
    // each physical line as one text line would get three.
    return Texto({QStringLiteral("object %1: TQRECC_Memo").arg(nome),
                  QStringLiteral("  Tag = 1"),
                  QStringLiteral("  Left = 320"),
                  QStringLiteral("  Top = 2"),
                  QStringLiteral("  Width = 380"),
                  QStringLiteral("  Height = 34"),
                  QStringLiteral("  Lines.Strings = ("),
                  QStringLiteral("    'Secretaria Municipal de Sa'#250'de'"),
                  QStringLiteral("    'Texto que '#233' longo o bastante para ser cortado em duas partes quando o' +"),
                  QStringLiteral("      ' componente '#233' gravado, com '#39'aspas'#39' no meio')"),
                  QStringLiteral("  Alignment = taCenter"),
                  QStringLiteral("  Frame.DrawTop = True"),
                  QStringLiteral("  Frame.DrawBottom = True"),
                  QStringLiteral("  FontSize = 9"),
                  QStringLiteral("end")});
}

// Writes the picture's bytes as a block of hexadecimal digits between braces. The data must not be
// empty, because the closing brace is added by the last pass of the loop.
inline QString Imagem(const QString& nome, const QByteArray& dados)
{
    QStringList l = {QStringLiteral("object %1: TQRImage").arg(nome), QStringLiteral("  Tag = 1"), QStringLiteral("  Left = 4"),
                     QStringLiteral("  Top = 2"), QStringLiteral("  Width = 32"), QStringLiteral("  Height = 32"),
                     QStringLiteral("  Picture.Data = {")};
    const QByteArray hex = dados.toHex().toUpper();
    // Steps through digits, not bytes: 64 digits are 32 bytes a line. The 69 bytes of the sample
    // picture make 138 digits, hence lines of 64, 64 and 10.
    for (int i = 0; i < hex.size(); i += 64) {
        QString linha = QStringLiteral("    ") + QString::fromLatin1(hex.mid(i, 64));
        // True only for the last piece, also when the digits fill it exactly; the brace closes on
        // that same line and not on one of its own.
        if (i + 64 >= hex.size()) linha += QLatin1Char('}');
        l << linha;
    }
    l << QStringLiteral("  Stretch = True") << QStringLiteral("end");
    return Texto(l);
}

inline QString Grafico()
{
    // Both series read cdsDados, so its command has to return MES, TOTAL and MEDIA. Only the bars
    // name a source for the labels on the X axis; the line series gives just its values and sets
    // fewer properties, which leaves the rest to the reader's defaults. The chart is not among the
    // rows of LinhasRelatorio, so a test that wants it adds it with a dataset chain of its own.
    return Texto({
        QStringLiteral("object DBChartDoc: TDBChart"),
        QStringLiteral("  Tag = 1"),
        QStringLiteral("  Left = 0"),
        QStringLiteral("  Top = 30"),
        QStringLiteral("  Width = 600"),
        QStringLiteral("  Height = 400"),
        QStringLiteral("  Title.Text.Strings = ("),
        QStringLiteral("    'Atendimentos por m'#234's')"),
        QStringLiteral("  View3D = True"),
        QStringLiteral("  View3DOptions.Elevation = 315"),
        QStringLiteral("  View3DOptions.Rotation = 360"),
        QStringLiteral("  MaxPointsPerPage = 0"),
        QStringLiteral("  object Series1: TBarSeries"),
        QStringLiteral("    Marks.Visible = True"),
        QStringLiteral("    DataSource = cdsDados"),
        QStringLiteral("    SeriesColor = clRed"),
        QStringLiteral("    Title = 'Total'"),
        QStringLiteral("    XLabelsSource = 'MES'"),
        QStringLiteral("    XValues.Name = 'X'"),
        QStringLiteral("    XValues.Order = loAscending"),
        QStringLiteral("    YValues.Name = 'Bar'"),
        QStringLiteral("    YValues.Order = loNone"),
        QStringLiteral("    YValues.ValueSource = 'TOTAL'"),
        QStringLiteral("  end"),
        QStringLiteral("  object Series2: TLineSeries"),
        QStringLiteral("    DataSource = cdsDados"),
        QStringLiteral("    Title = 'M'#233'dia'"),
        QStringLiteral("    YValues.ValueSource = 'MEDIA'"),
        QStringLiteral("  end"),
        QStringLiteral("end"),
    });
}

// The rows of the sample report in ORDEM order.
inline QVector<TLinhaGeradorDoc> LinhasRelatorio(const QString& comando)
{
    // The parent name given to the objects that belong to the window itself: the four parts of the
    // dataset chain and the report.
    const QString janela = TDocumentoGerador::NomeJanela();
    QByteArray png = QByteArray::fromHex("89504E470D0A1A0A0000000D4948445200000001000000010802000000907753DE0000000C49444154789C63F8CFC0000003010100C9FE92EF0000000049454E44AE426082");
    // Each row repeats its object's name, then gives the parent, the order number and the text;
    // the name must match the one inside the text. The datasets come before the report that reads
    // them, and the report before the controls placed on its bands. Many controls share the number
    // 7, so the number alone does not settle their order. The command has to return UF, COD, NOME
    // and VALOR, the fields used by the texts and the sum. The last label has no parent at all,
    // which gives the tests a control that belongs to no band.
    return {
        {QStringLiteral("sqlDados"), janela, 0, SqlDataSet(QStringLiteral("Dados"), comando)},
        {QStringLiteral("dspDados"), janela, 1, Provider(QStringLiteral("Dados"))},
        {QStringLiteral("cdsDados"), janela, 2, ClientDataSet(QStringLiteral("cdsDados"))},
        {QStringLiteral("dscdsDados"), janela, 3, DataSource(QStringLiteral("cdsDados"))},
        {QStringLiteral("qrpReport"), janela, 4, Relatorio()},
        {QStringLiteral("QRShape1"), QStringLiteral("QRBandTitulo"), 6, Forma(QStringLiteral("QRShape1"))},
        {QStringLiteral("QRLabelTitulo"), QStringLiteral("QRBandTitulo"), 7, Label(QStringLiteral("QRLabelTitulo"), QStringLiteral("Lista de pacientes"), 8, 2, QStringLiteral("TQRLabel"))},
        {QStringLiteral("QRImage1"), QStringLiteral("QRBandTitulo"), 7, Imagem(QStringLiteral("QRImage1"), png)},
        {QStringLiteral("QRMemo1"), QStringLiteral("QRBandTitulo"), 7, Memo(QStringLiteral("QRMemo1"))},
        {QStringLiteral("QRLabelCod"), QStringLiteral("QRBandCabecalho"), 7, Label(QStringLiteral("QRLabelCod"), QStringLiteral("Código"))},
        {QStringLiteral("QRDBTextUF"), QStringLiteral("QRGroupUF"), 7, DBText(QStringLiteral("QRDBTextUF"), QStringLiteral("cdsDados"), QStringLiteral("UF"))},
        {QStringLiteral("QRDBTextCod"), QStringLiteral("QRBandDetalhe"), 7, DBText(QStringLiteral("QRDBTextCod"), QStringLiteral("cdsDados"), QStringLiteral("COD"))},
        {QStringLiteral("QRDBTextNome"), QStringLiteral("QRBandDetalhe"), 7, DBText(QStringLiteral("QRDBTextNome"), QStringLiteral("cdsDados"), QStringLiteral("NOME"), 120)},
        {QStringLiteral("QRDBTextValor"), QStringLiteral("QRBandDetalhe"), 7, DBText(QStringLiteral("QRDBTextValor"), QStringLiteral("cdsDados"), QStringLiteral("VALOR"), 500, QStringLiteral("#,##0.00"))},
        {QStringLiteral("QRExprGrupo"), QStringLiteral("QRBandRodapeGrupo"), 7, Expr(QStringLiteral("QRExprGrupo"), QStringLiteral("SUM(cdsDados.VALOR)"), 500, QStringLiteral("qrpReport.QRBandDetalhe"))},
        {QStringLiteral("QRExprTotal"), QStringLiteral("QRBandResumo"), 7, Expr(QStringLiteral("QRExprTotal"), QStringLiteral("'Total: ' + COUNT"), 8, QStringLiteral("qrpReport.QRBandDetalhe"))},
        {QStringLiteral("QRLabelSemPai"), QString(), 7, Label(QStringLiteral("QRLabelSemPai"), QStringLiteral("solto"))},
    };
}

} // namespace Amostras
