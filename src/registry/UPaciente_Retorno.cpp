/*
 * Opens a patient register by form name and later writes the chosen patient's code into the window
 * that asked for it. Windows are found by object name among the application's widgets and driven
 * through properties, named child objects and invokable methods, so no window class has to be
 * included here. The origin set on the register by AbreCadastroPaciente uses the same numbers by
 * which RetornaPaciente picks the target window.
 */
#include "UPaciente_Retorno.h"

#include "DataSet.h"
#include "UFuncaoConfig.h"
#include "UDMConexao.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

// A dataset already in edit or insert stays as it is, so a record being inserted is not disturbed;
// a null or closed one is skipped.
void editaSeNecessario(TClientDataSet* ds)
{
    if (!ds || !ds->Active()) return;
    if (ds->State() != TDataSetState::dsEdit && ds->State() != TDataSetState::dsInsert) ds->Edit();
}

// The caller's dataset or edit box of that name.
template <class T>
T* filho(QWidget* janela, const QString& nome)
{
    return janela->findChild<T*>(nome);
}

void escreveCampo(QWidget* janela, const QString& dataSet, const QString& campo, const QString& codigo)
{
    auto* ds = filho<TClientDataSet>(janela, dataSet);
    if (!ds || !ds->Active()) return;
    editaSeNecessario(ds);
    ds->FieldByName(campo)->SetAsString(codigo);
}

// Goes through the "text" property, so the box's class need not be known; setting it does not
// count as leaving the box, hence the exit handler is invoked separately.
void escreveCaixa(QWidget* janela, const QString& caixa, const QString& codigo)
{
    if (QWidget* w = filho<QWidget>(janela, caixa)) w->setProperty("text", codigo);
}

} // namespace

QWidget* TRet_Pac::JanelaAberta(const QString& nome)
{
    QWidget* achada = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        // A control inside a form may carry the same name, so just top-level windows and direct
        // contents of an MDI subwindow are considered.
        if (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget())) continue;
        if (w->objectName().compare(nome, Qt::CaseInsensitive) != 0) continue;
        if (w->isVisible()) return w;
        // The first hidden match is kept as a fallback, while a visible one found later still
        // wins.
        if (!achada) achada = w;
    }
    return achada;
}

QWidget* TRet_Pac::AbreCadastroPaciente(const QString& codigo, bool completo, int origem, TClientDataSet* dataSet)
{
    const QString nome = completo ? QStringLiteral("frmPaciente") : QStringLiteral("frmCadPac_Simpl");
    TFuncaoConfig::AbreForm(nome, dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
    // The QPointer turns null if the window is destroyed while CarregaPaciente runs, so the caller
    // then gets nullptr instead of a dangling pointer.
    QPointer<QWidget> cadastro = JanelaAberta(nome);
    if (!cadastro) return nullptr;
    // Set before CarregaPaciente is invoked, so the origin is already in place while the patient
    // loads.
    cadastro->setProperty("Origem", origem);
    if (dataSet) editaSeNecessario(dataSet);
    if (!codigo.isEmpty()) {
        cadastro->setProperty("CodigoRetorno", codigo);
        QMetaObject::invokeMethod(cadastro, "CarregaPaciente", Qt::DirectConnection);
    }
    return cadastro;
}

void TRet_Pac::RetornaPaciente(int origem, const QString& codigo)
{
    switch (origem) {
    case OrigemRecepcao:
        if (QWidget* j = JanelaAberta(QStringLiteral("frmRecepcao"))) {
            escreveCampo(j, QStringLiteral("cdsAtendNovo"), QStringLiteral("PAC"), codigo);
            // The direct call runs before this method returns, and the field already holds the new
            // code by then.
            QMetaObject::invokeMethod(j, "dbedtCodPacExit", Qt::DirectConnection);
        }
        break;
    case OrigemDistribuicao:
        if (QWidget* j = JanelaAberta(QStringLiteral("frmDistribMedic"))) {
            escreveCampo(j, QStringLiteral("cdsDistrMedic"), QStringLiteral("CODPA"), codigo);
            QMetaObject::invokeMethod(j, "dbedtCodPacExit", Qt::DirectConnection);
        }
        break;
    case OrigemMarcacaoExames:
        if (QWidget* j = JanelaAberta(QStringLiteral("FrmMarcacaoExames"))) {
            escreveCaixa(j, QStringLiteral("edtCodPac"), codigo);
            QMetaObject::invokeMethod(j, "edtCodPacExit", Qt::DirectConnection);
        }
        break;
    case OrigemBeneficios:
        if (QWidget* j = JanelaAberta(QStringLiteral("FrmMovBeneficios"))) {
            escreveCaixa(j, QStringLiteral("dbedtCodPac"), codigo);
            QMetaObject::invokeMethod(j, "dbedtCodPacExit", Qt::DirectConnection);
        }
        break;
    default:
        break;
    }
}
