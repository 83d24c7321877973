/*
 * Builds the standard report layout in the frame's constructor, then fills it from a
 * TParamsRelatorio and previews it on each run. ConfiguraRelatorio looks objects up by name in the
 * report the parameters carry, not through the frame's pointers, so that report need not be
 * frxReport. The names given in the constructor and those looked up later must therefore stay
 * equal: a renamed object is silently left unfilled.
 */
#include "UffmRelatorio.h"

#include "DataSet.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QApplication>
#include <QImage>

#include <exception>

namespace {

// Light three-dimensional face colour of the striped lines.
const QColor kCorZebra(0xE3, 0xE3, 0xE3);

// Null stands for both a missing name and another kind, so callers need one test before they
// write.
TReportItem* acha(TReport& r, const QString& nome, TReportItemKind tipo)
{
    TReportItem* it = r.FindItem(nome);
    return it && it->Kind == tipo ? it : nullptr;
}

void defineTexto(TReport& r, const QString& nome, const QString& texto)
{
    if (TReportItem* it = acha(r, nome, TReportItemKind::Text)) it->Text = texto;
}

// ERelatorio and DbError are tried before what(), which is read as UTF-8, the encoding
// toStdString() gave it.
QString mensagemDe(const std::exception& e)
{
    if (auto* rel = dynamic_cast<const ERelatorio*>(&e)) return rel->Mensagem();
    if (auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

} // namespace

// ---------------------------------------------------------------- parameters

TParamsRelatorio::TParamsRelatorio(TReport* relatorio, TClientDataSet* dadosPrefeitura, const QString& titulo)
{
    // A throw from these checks leaves no object behind, so the caller has nothing to free.
    if (!relatorio) throw ERelatorio(QStringLiteral("Relatório informado é inválido."));
    if (titulo.trimmed().isEmpty()) throw ERelatorio(QStringLiteral("É necessário informar o título do relatório."));
    if (!dadosPrefeitura) throw ERelatorio(QStringLiteral("Dataset com dados da prefeita é inválido."));
    Relatorio = relatorio;
    DadosPrefeitura = dadosPrefeitura;
    // Trimmed only for the test above; outer spaces are kept in the stored title.
    Titulo = titulo;
}

// ---------------------------------------------------------------- frame

TffmRelorioPadrao::TffmRelorioPadrao(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ffmRelorioPadrao"));
    // An explicit hide also keeps the frame hidden when its parent is shown.
    setVisible(false);

    TReport& r = frxReport;
    r.Caption = QStringLiteral("Relatório");
    const qreal largura = r.Page.contentWidth();

    // Positions stack inside the height of 24: the title takes 13 to 18, the period 18 to 22, and
    // the rule sits at 23. A taller item has to move those below it and may need a higher band.
    frxBndTitulorel = &r.TitleBand(24).named(QStringLiteral("frxBndTitulorel"));
    frxImgBrasao = &frxBndTitulorel->AddPicture(0, 0, 11, 12, QImage()).named(QStringLiteral("frxImgBrasao"));
    frxImgBrasao->fit(TPictureFit::KeepAspect);
    frxMemPrefeitura = &frxBndTitulorel->AddLabel(13, 0, largura - 13, 5, QStringLiteral("PREFEITURA"))
                            .named(QStringLiteral("frxMemPrefeitura")).bold().size(11);
    frxMemMensagemPrefeitura = &frxBndTitulorel->AddLabel(13, 6, largura - 13, 4, QStringLiteral("Mensagem"))
                                    .named(QStringLiteral("frxMemMensagemPrefeitura"));
    frxMemTituloRelatorio = &frxBndTitulorel->AddLabel(0, 13, largura, 5, QStringLiteral("Relatório Padrão"))
                                 .named(QStringLiteral("frxMemTituloRelatorio")).center().bold().size(10);
    frxMemPeriodoRelatorio = &frxBndTitulorel->AddLabel(0, 18, largura, 4, QStringLiteral("Período: "))
                                  .named(QStringLiteral("frxMemPeriodoRelatorio")).center();
    frxBndTitulorel->AddHLine(23).named(QStringLiteral("frxLinTitulo"));

    frxBndDados = &r.Detail(4).named(QStringLiteral("frxBndDados"));
    // Fills the band behind its fields on the odd lines.
    frxMemZebrado = &frxBndDados->AddLabel(0, 0, largura, 4, QString()).named(QStringLiteral("frxMemZebrado"));
    frxMemZebrado->fill(kCorZebra).stretchToBand().printIf([](const TReportRow& row) { return row.line() % 2 == 1; });

    frxBndRodapePagina = &r.PageFooter(14).named(QStringLiteral("frxBndRodapePagina"));
    frxBndRodapePagina->AddHLine(0).named(QStringLiteral("frxLinRodape"));
    frxMemDataEmissao = &frxBndRodapePagina->AddLabel(0, 1, 90, 4, QStringLiteral("Emissão:"))
                             .named(QStringLiteral("frxMemDataEmissao"));
    // Placed from the right edge: with a content width of 190 it runs from 130 to 190.
    frxMemNumPagina = &frxBndRodapePagina->AddLabel(largura - 60, 1, 60, 4, QStringLiteral("Página [PAGE] de [PAGES]"))
                           .named(QStringLiteral("frxMemNumPagina")).right();
    frxImgQuorin = &frxBndRodapePagina->AddPicture(0, 6, 7, 7, QImage()).named(QStringLiteral("frxImgQuorin"));
    frxMemDizerQuorin = &frxBndRodapePagina->AddLabel(8, 8, 90, 4, TdmGeral::TituloSistema())
                             .named(QStringLiteral("frxMemDizerQuorin")).italic();
}

// The pointers are checked again because the members are public and may have changed since
// construction. These checks stand outside the try, so their messages reach the user without the
// prefix added at the end. A failure further down keeps whatever was already filled in.
void TffmRelorioPadrao::ConfiguraRelatorio(TParamsRelatorio* params)
{
    // 1.
    if (!params) throw ERelatorio(QStringLiteral("Parâmetros para configuração do relatório são inválidos."));
    if (!params->DadosPrefeitura) throw ERelatorio(QStringLiteral("Dataset com dados da prefeitura é inválido."));
    if (!params->Relatorio) throw ERelatorio(QStringLiteral("Relatório informado é inválido."));
    TReport& r = *params->Relatorio;
    TClientDataSet& dados = *params->DadosPrefeitura;
    try {
        // 2.
        if (!dados.Active()) dados.Open();
        if (dados.IsEmpty()) throw ERelatorio(QStringLiteral("Dados da prefeitura não estão configurados no sistema!"));
        // The caller's dataset is left open and on its first record.
        dados.First();
        // 3. The picture of the design is cleared first.
        if (TReportItem* brasao = acha(r, QStringLiteral("frxImgBrasao"), TReportItemKind::Picture)) {
            brasao->Picture = QImage();
            const TField* campo = dados.FieldByName(QStringLiteral("BRASAO"));
            // With a null BRASAO, or bytes that are no readable image, the picture stays empty
            // instead of showing the arms of an earlier run.
            if (!campo->IsNull()) brasao->Picture = QImage::fromData(campo->Value().toByteArray());
        }
        // 4-5.
        defineTexto(r, QStringLiteral("frxMemPrefeitura"), dados.FieldByName(QStringLiteral("NOME"))->AsString());
        defineTexto(r, QStringLiteral("frxMemMensagemPrefeitura"), dados.FieldByName(QStringLiteral("DIZER"))->AsString());
        // 6-7.
        r.Caption = params->Titulo;
        defineTexto(r, QStringLiteral("frxMemTituloRelatorio"), params->Titulo);
        // Periodo replaces the whole text, label included; an empty one leaves the line blank.
        defineTexto(r, QStringLiteral("frxMemPeriodoRelatorio"), params->Periodo);
        // 8.
        if (TReportItem* zebra = acha(r, QStringLiteral("frxMemZebrado"), TReportItemKind::Text)) {
            zebra->Text.clear();
            // Set on every run, so a report reused without stripes loses those of the run before.
            zebra->Visible = params->Zebrado;
        }
        // 9.
        defineTexto(r, QStringLiteral("frxMemDataEmissao"),
                    QStringLiteral("Emitido em ")
                        + TFuncaoGeral::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    } catch (const std::exception& e) {
        // 10.
        throw ERelatorio(QStringLiteral("Erro ao tentar configurar o relatório.\r\n") + mensagemDe(e));
    }
}

// A failed set-up throws before anything is rendered, so no preview opens. Errors raised while
// rendering pass through without the set-up prefix.
void TffmRelorioPadrao::ImprimeRelatorio(TParamsRelatorio* params, TReportSource* dados)
{
    if (!params) throw ERelatorio(QStringLiteral("Parâmetros para configuração do relatório são inválidos."));
    ConfiguraRelatorio(params);
    // Every run lays the report out anew.
    TReportOutput::Preview(params->Relatorio->Render(dados), QApplication::activeWindow());
}
