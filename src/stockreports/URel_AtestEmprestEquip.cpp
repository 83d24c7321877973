/*
 * Builds the loan statement from texts the caller has stored in the public fields beforehand. The
 * constructor sets page and font, Gera places the fields in a header band and a title band and
 * renders them, and Visualiza hands the result to the preview. The two static helpers compose text
 * from their arguments alone and read no field, so their results have to be stored by the caller
 * before Gera runs.
 */
#include "URel_AtestEmprestEquip.h"

#include "DataSet.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QFontMetricsF>

TfrmRel_AtestEmprestEquip::TfrmRel_AtestEmprestEquip()
{
    QuickRep1.Caption = QStringLiteral("Atestado de Compromisso");
    QuickRep1.Page.setMargins(15);
    QuickRep1.Font.Family = QStringLiteral("Arial");
    QuickRep1.Font.Size = 11;
}

QString TfrmRel_AtestEmprestEquip::DataExtenso(const QDate& data)
{
    return QString::number(data.day()) + QStringLiteral(" de ") + TFuncaoGeral::NomeMes(data.month()).toLower()
        + QStringLiteral(" de ") + QString::number(data.year());
}

QString TfrmRel_AtestEmprestEquip::TextoCertidao(const QString& numero, const QString& cartorio, const QString& livro, int tipo)
{
    // A book or a kind alone gives an empty text; it takes a number or a registry office to
    // compose anything.
    if (numero.trimmed().isEmpty() && cartorio.trimmed().isEmpty()) return QString();
    QStringList partes;
    if (!numero.trimmed().isEmpty()) partes << numero.trimmed();
    if (!cartorio.trimmed().isEmpty()) partes << QStringLiteral("Cartório: ") + cartorio.trimmed();
    if (!livro.trimmed().isEmpty()) partes << QStringLiteral("Livro: ") + livro.trimmed();
    static const char* tipos[] = {"Tipo: Certidão de nascimento", "Tipo: Certidão de casamento",
                                  "Tipo: Certidão de separação ou divórcio"};
    // tipo counts from 1 and the array from 0; a value outside 1 to 3 adds nothing. Number 123, a
    // blank office, book B4 and tipo 2 give "123 - Livro: B4 - Tipo: Certidão de casamento".
    if (tipo >= 1 && tipo <= 3) partes << QString::fromUtf8(tipos[tipo - 1]);
    return partes.join(QStringLiteral(" - "));
}

std::shared_ptr<TReportDocument> TfrmRel_AtestEmprestEquip::Gera()
{
    TReportBand& cab = QuickRep1.PageHeader(30);
    if (dmGeral && dmGeral->sdsBrasao && dmGeral->sdsBrasao->Active() && !dmGeral->sdsBrasao->IsEmpty()) {
        TField* figura = dmGeral->sdsBrasao->FindField(QStringLiteral("FIGURA"));
        QImage brasao;
        // A missing, null or undecodable picture leaves brasao null, and the name and motto are
        // still printed.
        if (figura && !figura->IsNull()) brasao.loadFromData(figura->Value().toByteArray());
        if (!brasao.isNull()) cab.AddPicture(0, 0, 20, 20, brasao).fit(TPictureFit::KeepAspect);
        cab.AddLabel(22, 0, 150, 6, dmGeral->sdsBrasao->FieldByName(QStringLiteral("NOME"))->AsString()).bold().size(12);
        cab.AddLabel(22, 7, 150, 5, dmGeral->sdsBrasao->FieldByName(QStringLiteral("DIZER"))->AsString());
    }
    cab.AddLabel(0, 22, 180, 7, QStringLiteral("Atestado de Compromisso")).bold().size(14).center();

    TReportBand& det = QuickRep1.TitleBand(150);
    det.AddMemo(0, 5, 180, 40, Memo).memo(true);
    det.AddLabel(0, 55, 180, 6, CidadeData).center();
    det.AddLabel(40, 80, 100, 5, QStringLiteral("_____________________________________________")).center();
    det.AddLabel(0, 90, 180, 5, QStringLiteral("Nome: ") + Nome);
    // The address follows the municipality on the same line.
    const QFont fonte(QStringLiteral("Arial"), 11);
    const qreal mmPorPonto = 25.4 / 72.0;
    // The factor 0.75 takes the advance as pixels of 1/96 inch and turns them into points, which
    // mmPorPonto turns into millimetres: 96 become 72 points, or 25.4 mm.
    const qreal larguraCidade = QFontMetricsF(fonte).horizontalAdvance(QStringLiteral("Cidade: ") + Cidade) * mmPorPonto * 0.75;
    det.AddLabel(0, 97, larguraCidade + 2, 5, QStringLiteral("Cidade: ") + Cidade);
    const qreal xEndereco = larguraCidade + 6;
    const qreal larguraRotulo = QFontMetricsF(fonte).horizontalAdvance(QStringLiteral("Endereço: ")) * mmPorPonto * 0.75;
    det.AddLabel(xEndereco, 97, larguraRotulo, 5, QStringLiteral("Endereço: "));
    // The address gets what is left of the 180 mm line. The floor of 20 keeps the width positive
    // after a long municipality name.
    det.AddLabel(xEndereco + larguraRotulo + 1, 97, std::max<qreal>(20, 180 - xEndereco - larguraRotulo - 1), 5, Endereco);
    det.AddLabel(0, 104, 80, 5, QStringLiteral("Fone: ") + Fone);
    det.AddLabel(90, 104, 90, 5, QStringLiteral("Identidade: ") + Identidade);
    // The certificate stands in for the identity document, so it is printed only when there is
    // none.
    if (Identidade.isEmpty()) det.AddLabel(0, 111, 180, 5, QStringLiteral("Certidao: ") + Certidao);
    det.AddLabel(0, 125, 180, 5, QStringLiteral("Emprestado por: ") + EmprestadoPor);
    return QuickRep1.Render();
}

void TfrmRel_AtestEmprestEquip::Visualiza(QWidget* parent) { TReportOutput::Preview(Gera(), parent); }
