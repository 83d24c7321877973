/*
 * Lays out a one-page triage sheet in the page header band and fills it from the triage window
 * that Triagem points to. The constructor places the captions and keeps a pointer to each empty
 * value item. Before printing, qrpPrincipalBeforePrint fixes the heights, hides the other bands
 * and then has PageHeaderBand1BeforePrint write the texts. Triagem has to be set by then, because
 * both the dataset values and the patient data are read through it.
 */
#include "URelTriagem.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "UTriagem.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

REGISTRA_CLASSE(TfrmRelTriagem);

namespace {

// Design pixels (96 per inch) in millimetres.
constexpr qreal px(qreal pixels) { return pixels * 25.4 / 96.0; }

// A number of the FAA as the sheet prints it: decimals with a comma.
QString numero(const TClientDataSet* ds, const char* campo, int decimais)
{
    // A null dataset, an absent column and a null value all give empty text, so an unrecorded
    // measurement does not print as 0.
    const TField* f = ds ? ds->FindField(QLatin1String(campo)) : nullptr;
    if (!f || f->IsNull()) return QString();
    if (decimais == 0) return f->AsString();
    // With decimals = 2 a value of 1.7 prints as "1,70", and 1234.5 prints as "1234,50" with no
    // thousands point.
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(QLocale::OmitGroupSeparator);
    return br.toString(f->AsFloat(), 'f', decimais);
}

// Follows the same rule as numero: no dataset, no column or a null value leaves the time blank.
QString horario(const TClientDataSet* ds, const char* campo)
{
    const TField* f = ds ? ds->FindField(QLatin1String(campo)) : nullptr;
    if (!f || f->IsNull()) return QString();
    return f->AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

TfrmRelTriagem::TfrmRelTriagem(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRelTriagem"));
    TReportBand& h = *PageHeaderBand1;
    const qreal largura = qrpPrincipal.Page.contentWidth();
    // caption, then the value beside it
    const auto campo = [&h](qreal x, qreal y, qreal wRotulo, qreal wValor, const QString& rotulo) {
        // The address of the value item is kept in a member for later filling, so items must stay
        // in place in the band while more labels are added.
        h.AddLabel(x, y, wRotulo, 5, rotulo).bold();
        return &h.AddLabel(x + wRotulo, y, wValor, 5, QString());
    };
    // Positions are in millimetres: px(70) is about 18.5, so the first row starts near 25.5.
    qreal y = px(70) + 7;
    qrlRecepcao = campo(0, y, 20, 40, QStringLiteral("Recepção:"));
    qrlUnidade = campo(62, y, 18, 70, QStringLiteral("Unidade:"));
    qrlData = campo(152, y, 12, 26, QStringLiteral("Data:"));
    y += 6;
    // The age text runs long ("46 anos, 7 meses, 17 dias"): the phone goes after it.
    qrlPaciente = campo(0, y, 20, 80, QStringLiteral("Paciente:"));
    qrlIdade = campo(102, y, 12, 50, QStringLiteral("Idade:"));
    // The phone value starts at 166 + 10 = 176 and takes what is left up to the content width,
    // which therefore has to exceed 176 mm.
    qrlFone = campo(166, y, 10, largura - 176, QStringLiteral("Fone:"));
    y += 6;
    h.AddLabel(0, y, 20, 5, QStringLiteral("Observação")).bold();
    h.AddLabel(0, y + 4, 20, 5, QStringLiteral("do Paciente")).bold();
    qrmObsPaciente = &h.AddLabel(20, y, largura - 20, 18, QString()).memo(false);
    y += 20;

    // The framed triage block.
    const qreal topo = y;
    qrsFrame = &h.AddRect(0, topo, largura, px(392));
    // The caption begins 2.5 mm above the frame and is 5 mm high, so it sits across the top border
    // and its white fill interrupts the line.
    h.AddLabel(4, topo - 2.5, 18, 5, QStringLiteral(" Triagem ")).bold().fill(Qt::white);
    y = topo + 4;
    const qreal col2 = largura / 2;
    qrlPressao1 = campo(3, y, 50, 30, QStringLiteral("Pressão Sistólica (mmHg)"));
    qrlPressao2 = campo(col2, y, 50, 30, QStringLiteral("Pressão Diastólica (mmHg)"));
    y += 7;
    // The column keeps the heart rate; the height is kept in metres.
    qrlPrandial = campo(3, y, 50, 30, QStringLiteral("Freq. Cardíaca (bpm)"));
    qrlHgt = campo(col2, y, 50, 30, QStringLiteral("HGT (mg/dL)"));
    y += 7;
    qrlAltura = campo(3, y, 50, 30, QStringLiteral("Altura (m)"));
    qrlCintura = campo(col2, y, 50, 30, QStringLiteral("Cintura (cm)"));
    y += 7;
    qrlTemp = campo(3, y, 50, 30, QStringLiteral("Temperatura (C°)"));
    qrlPeso = campo(col2, y, 50, 30, QStringLiteral("Peso (kg)"));
    y += 7;
    qrlInicio = campo(3, y, 50, 40, QStringLiteral("Início"));
    qrlTermino = campo(col2, y, 50, 40, QStringLiteral("Término"));
    y += 7;
    qrlCarater = campo(3, y, 50, 80, QStringLiteral("Carater de Atendiento"));
    y += 7;
    h.AddLabel(3, y, 50, 5, QStringLiteral("Observação")).bold();
    qrmObsTriagem = &h.AddLabel(3, y + 6, largura - 6, px(255) - 8, QString()).memo(false);
}

void TfrmRelTriagem::qrpPrincipalBeforePrint()
{
    // The base step goes first so that the heights and visibility set below have the last word.
    TfrmCustomRel::qrpPrincipalBeforePrint();
    // About 191.3 mm. The frame starts near 57.5 mm and is about 103.7 mm high, so it ends near
    // 161 mm, inside the band.
    PageHeaderBand1->Height = px(723);
    // These two heights repeat the constructor's and are the ones in force at printing, so a
    // change has to be made in both places.
    qrsFrame->H = px(392);
    qrmObsTriagem->H = px(255) - 8;
    qrbndFiltro->Height = px(50);
    qrbndFiltro->Visible = false;
    qrlblFiltro_Nome->Visible = false;
    qrlblFiltro_Ordem->Visible = false;
    // The detail band prints nothing of its own; no count.
    ColumnHeaderBand1->Height = 0;
    DetailBand1->Height = 0;
    QRExprTotal->Visible = false;
    SummaryBand1->Visible = false;
    PageHeaderBand1BeforePrint();
}

void TfrmRelTriagem::PageHeaderBand1BeforePrint()
{
    // QPointer turns null when the window is destroyed; the items then keep whatever text they
    // already had.
    if (!Triagem) return;
    const TClientDataSet* ds = Triagem->cdsTriagem;
    // Without an FAA on screen the FAA's values print empty.
    const TClientDataSet* fonte = ds->Active() && !ds->IsEmpty() ? ds : nullptr;
    const auto texto = [fonte](const char* c) {
        const TField* f = fonte ? fonte->FindField(QLatin1String(c)) : nullptr;
        return f ? f->AsString() : QString();
    };
    qrlRecepcao->Text = texto("COD");
    // FieldByName is reached just when there is a current row; otherwise the date stays empty.
    qrlData->Text = fonte ? TFuncaoGeral::FormataData(fonte->FieldByName(QStringLiteral("DATA"))->AsDate()) : QString();
    qrlPressao1->Text = numero(fonte, "PRESSAO1", 0);
    qrlPressao2->Text = numero(fonte, "PRESSAO2", 0);
    qrlPrandial->Text = numero(fonte, "PRANDIAL", 0);
    qrlHgt->Text = numero(fonte, "HGT", 0);
    qrlAltura->Text = numero(fonte, "ALTURA", 2);
    qrlCintura->Text = numero(fonte, "CINTURA", 0);
    qrlTemp->Text = numero(fonte, "TEMP", 1);
    qrlPeso->Text = numero(fonte, "PESO", 2);
    qrlInicio->Text = horario(fonte, "TRIAGEM_INIC");
    qrlTermino->Text = horario(fonte, "TRIAGEM_TERM");
    qrmObsTriagem->Text = texto("OBSV_TRIAGEM");
    // From the window's boxes.
    qrlUnidade->Text = Triagem->edtNomeUnid->text();
    // The boxes are read even when fonte is null, so the patient's data can print above empty
    // measurements.
    qrlPaciente->Text = Triagem->edtNomePac->text();
    qrlIdade->Text = Triagem->edtIdade->text();
    qrlFone->Text = Triagem->edtFone->text();
    qrmObsPaciente->Text = Triagem->MemoObsPac->toPlainText();
    qrlCarater->Text = Triagem->CaraterEscolhido();
}
