// Pending-change test of the save contract and the lookup of open windows.
#include "UFuncaoConfig.h"

#include "DataSet.h"
#include "UFuncaoGeral.h"
#include "fCustomBase.h"

#include <QWidget>

// An exact name, ignoring case, wins over a partial one, so the second pass runs only when no form
// matches in full. Among partial matches the first in list order is returned.
QWidget* TFuncaoConfig::LocalizaForm(const QString& nome)
{
    if (nome.isEmpty()) return nullptr;
    const QList<QWidget*> forms = TfrmCustomBase::FormsDaTela();
    for (QWidget* f : forms)
        if (f->objectName().compare(nome, Qt::CaseInsensitive) == 0) return f;
    const QString procurado = nome.toUpper();
    for (QWidget* f : forms)
        if (f->objectName().toUpper().contains(procurado)) return f;
    return nullptr;
}

// True means nothing is pending. This is more than a query: an insert still blank in its required
// field is cancelled on the way.
bool TFuncaoConfig::SemAlteracaoPendente(TClientDataSet* dataSet, const QString& campoObrigatorio,
                                         const QString& nomeClasse, bool somenteLeitura)
{
    // 1.
    if (somenteLeitura) return true;
    // 2.
    const QString nome = nomeClasse.mid(1);
    QWidget* form = LocalizaForm(nome);
    if (!form) {
        TFuncaoGeral::Mensagem(QStringLiteral("Formulário [") + nome + QStringLiteral("] não encontrado)"));
        return false;
    }
    auto nomeDe = [](const TClientDataSet* ds) { return ds->Name.isEmpty() ? ds->objectName() : ds->Name; };
    // 3. Other datasets that hold user edits.
    const QString proprio = dataSet ? nomeDe(dataSet) : QString();
    for (TClientDataSet* outro : form->findChildren<TClientDataSet*>()) {
        const QString n = nomeDe(outro);
        // The dataset's own entry is skipped by name, since its state is judged separately below.
        if (outro->Tag == 3 || n.startsWith(QLatin1String("cdsDelta")) || (dataSet && n == proprio)) continue;
        if (outro->ChangeCount() > 0) return false;
    }
    if (!dataSet) return true;
    // 4.
    const TDataSetState estado = dataSet->State();
    // Edit state alone counts as pending, even if no field was changed.
    if (estado == TDataSetState::dsEdit) return false;
    // Changes posted but not applied yet (a save that failed) are pending too.
    const int emEdicao = estado == TDataSetState::dsInsert ? 1 : 0;
    // While inserting, one change is discounted: a count of 1 gives 0 and passes, 2 gives 1 and is
    // pending.
    if (dataSet->ChangeCount() - emEdicao > 0) return false;
    // 5.
    if (estado == TDataSetState::dsInsert && !campoObrigatorio.isEmpty()) {
        // With NAO_OBRIGATORIO the insert is dropped whatever it holds; with an empty field name
        // it stays open.
        if (campoObrigatorio != QLatin1String("NAO_OBRIGATORIO")
            && !dataSet->FieldByName(campoObrigatorio)->AsString().isEmpty())
            return false;
        dataSet->Cancel();
    }
    // 6.
    return true;
}
