/*
 * Lets the user choose a certificate kind, a reference date and valid or expired, then previews
 * the matching list. pImprimir checks the date, MontaSQL turns the choices into a query with its
 * parameters, and a TfrmRel_EstabPraga built for that one run loads and shows the rows. The column
 * names selected here have to match the fields of that layout.
 */
#include "USel_EstabPraga.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "URel_EstabPraga.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_EstabPraga);

TfrmSel_EstabPraga::TfrmSel_EstabPraga(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(QStringLiteral("frmSel_EstabPraga"));
    setWindowTitle(QStringLiteral("Controle de Pragas / Bombeiros"));
    auto* grpTipo = new QGroupBox(QStringLiteral("  Tipo de Relatório  "), this);
    grpTipo->setObjectName(QStringLiteral("rgTipoRelatorio"));
    rbPraga = botao<QRadioButton>(grpTipo, "rbPraga", QStringLiteral("Controle Praga"));
    rbBombeiro = botao<QRadioButton>(grpTipo, "rbBombeiro", QStringLiteral("Alvará Bombeiro"));
    rgTipoRelatorio = new QButtonGroup(this);
    // The ids carry meaning: MontaSQL and pImprimir compare checkedId() with 1 to recognise the
    // fire-brigade kind. Changing them would select the wrong certificates under the wrong title.
    rgTipoRelatorio->addButton(rbPraga, 0);
    rgTipoRelatorio->addButton(rbBombeiro, 1);
    rbPraga->setChecked(true);
    auto* lt = new QHBoxLayout(grpTipo);
    lt->addWidget(rbPraga);
    lt->addWidget(rbBombeiro);
    auto* grpFiltros = new QGroupBox(QStringLiteral("  Filtros  "), this);
    edtDtReferencia = componente<QLineEdit>(grpFiltros, "edtDtReferencia");
    edtDtReferencia->setInputMask(QStringLiteral("99/99/9999;_"));
    edtDtReferencia->setMaximumWidth(100);
    chkVencidas = botao<QCheckBox>(grpFiltros, "chkVencidas", QStringLiteral("Apenas Validades Vencidas"));
    auto* lf = new QGridLayout(grpFiltros);
    lf->addWidget(rotulo(QStringLiteral("Dt.Referência:"), edtDtReferencia, grpFiltros, QStringLiteral("lblDtReferencia")), 0, 0);
    lf->addWidget(edtDtReferencia, 0, 1);
    lf->addWidget(chkVencidas, 1, 0, 1, 2);
    // The cast requires the base form to have a QVBoxLayout. Inserting at 0 and 1 puts both groups
    // above what the base already placed there.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->insertWidget(0, grpTipo);
    lay->insertWidget(1, grpFiltros);
    setTabOrder(rbPraga, edtDtReferencia);
    setTabOrder(edtDtReferencia, chkVencidas);
    setTabOrder(chkVencidas, btnImprimir);
}

void TfrmSel_EstabPraga::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    // The session date is preferred, and today's date steps in when there is no data module or its
    // date is invalid.
    edtDtReferencia->setText(TFuncaoGeral::FormataData(dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao
                                                                                                 : QDate::currentDate()));
}

// Valid: the certificates valid on the reference date or after it. Expired:
// per establishment, neighbourhood, issue date and company, the greatest
// validity before it. Establishments without a neighbourhood are listed too.
QString TfrmSel_EstabPraga::MontaSQL(QVariantList& parametros) const
{
    const QString tipo = rgTipoRelatorio->checkedId() == 1 ? QStringLiteral("B") : QStringLiteral("P");
    const QDate referencia = TFuncaoGeral::TextoParaData(edtDtReferencia->text());
    // Both queries share this text. It ends inside the WHERE clause, so one branch can append
    // "and" and the other "group by". The left joins keep certificates whose neighbourhood or
    // company is missing.
    const QString origem = QStringLiteral(
        " from ESTAB_PRAGA p join ESTAB e on e.COD = p.ESTAB_COD left join BAIRROS b on b.CODI_BAIRROS = e.BAIRRO "
        "left join FORNECEDORES f on f.CODI_FORNECEDORES = p.FORNEC_COD where p.TIPO = ?");
    // The order follows the placeholders: TIPO stands in the shared part, and the date comes after
    // it in either branch.
    parametros = {tipo, referencia};
    // HAVING tests the greatest validity of the whole group, which a WHERE on single rows could
    // not do. With validities 10/01 and 20/03 in one group and a reference of 01/02, the maximum
    // is 20/03 and the group is left out. A different issue date forms a separate group and is
    // judged alone.
    if (chkVencidas->isChecked())
        return QStringLiteral("select e.COD, e.RAZAO, b.NOME_BAIRROS, p.DTEMISS, f.NOME_FORNECEDORES as EMPR, max(p.DTVALID) as DTVALID")
            + origem
            + QStringLiteral(" group by e.COD, e.RAZAO, b.NOME_BAIRROS, p.DTEMISS, f.NOME_FORNECEDORES having max(p.DTVALID) < ? "
                             "order by e.RAZAO");
    // The reference day itself still counts as valid, while the expired branch uses a strict "<",
    // so a certificate ending that day is not listed as expired.
    return QStringLiteral("select e.COD, e.RAZAO, b.NOME_BAIRROS, p.DTEMISS, f.NOME_FORNECEDORES as EMPR, p.DTVALID") + origem
        + QStringLiteral(" and p.DTVALID >= ? order by e.RAZAO");
}

void TfrmSel_EstabPraga::pImprimir()
{
    // Stops before the query is built, as MontaSQL converts the text without checking it.
    if (!TFuncaoGeral::DataValida(edtDtReferencia->text())) return;
    const QString nome = rgTipoRelatorio->checkedId() == 1 ? QStringLiteral("Controle de Bombeiro") : QStringLiteral("Controle de Praga");
    const QString estado = chkVencidas->isChecked() ? QStringLiteral("Vencido") : QStringLiteral("Vigente");
    try {
        QVariantList parametros;
        const QString sql = MontaSQL(parametros);
        TfrmRel_EstabPraga rel(this);
        rel.qrlTituloRel->Text = QStringLiteral("Relação de ") + nome + QStringLiteral(" - ") + estado;
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        // The dataset is closed before its command and parameters change, and opened only once
        // both are in place.
        rel.cdsPrincipal->Close();
        rel.cdsPrincipal->CommandText = sql;
        rel.cdsPrincipal->SetParams(parametros);
        rel.cdsPrincipal->Open();
        // An empty result ends with a message instead of a blank preview.
        if (rel.cdsPrincipal->IsEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        TFuncaoConfig::VisualizaRelatorio(rel);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // Reporting the error may itself throw, so a second try keeps exceptions from leaving this
        // method. EAbort is caught earlier and ends the run silently.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (...) {
        }
    }
}
