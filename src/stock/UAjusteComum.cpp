/*
 * Answers what the inventory windows ask about the session and the database. Session data is read
 * from the globals dmGeral and dmConexao at the moment of the call and nothing is kept here;
 * without them the methods fall back to 0, today's date or empty text. The user code from Usuario
 * feeds the warehouse restriction, which FiltroAlmoxarifado adds to a caller's SQL and
 * NomeAlmoxarifado checks for a single code.
 */
#include "UAjusteComum.h"

#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UErroBanco.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

TTipoEstoque TTipoEstoque::Medicamento()
{
    // The values fill the struct by position, so their order is that of its fields. Callers splice
    // the table and column names straight into SQL.
    return {1,
            QStringLiteral("EstMed"),
            QStringLiteral("Medic"),
            QStringLiteral("Medicamento"),
            QStringLiteral("MED"),
            QStringLiteral("UMED"),
            QStringLiteral("CLASSE"),
            QStringLiteral("CLASS_MED")};
}

TTipoEstoque TTipoEstoque::Material()
{
    return {0,
            QStringLiteral("EstMat"),
            QStringLiteral("Material"),
            QStringLiteral("Material"),
            QStringLiteral("MAT"),
            QStringLiteral("UNMEDIDA"),
            QStringLiteral("CLASSIF"),
            QStringLiteral("CLASS_MATERIAL")};
}

int TAjusteComum::Usuario() { return dmGeral ? dmGeral->CodigoUsuario.toInt() : 0; }

QDate TAjusteComum::DataSessao()
{
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

QString TAjusteComum::LoginUsuario() { return dmConexao ? dmConexao->NomeUsuario : QString(); }

bool TAjusteComum::Master() { return TFuncaoGeral::UsuarioMaster(); }

QString TAjusteComum::ListaAlmoxarifados()
{
    QString lista = dmConexao ? dmConexao->AlmoxarifadosPermitidos : QString();
    lista.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return lista.trimmed();
}

QString TAjusteComum::FiltroAlmoxarifado(const QString& coluna, QVariantList& params)
{
    // The administrator gets no clause and params stays as it was. For others the value goes to
    // the end of params, so the clause must follow the placeholders already bound.
    if (Master()) return QString();
    params << Usuario();
    return QStringLiteral(" and ") + coluna
        + QStringLiteral(" in (select ua.ALMOXARIFADOS from USUARIOSALMO ua where ua.USUARIOS = ?)");
}

QString TAjusteComum::NomeAlmoxarifado(int codigo, bool* semPermissao)
{
    if (semPermissao) *semPermissao = false;
    if (!dmConexao) return QString();
    // The user code is bound first because its placeholder, in the inner count, comes first in the
    // text.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select a.NOME_ALMOXARIFADO, (select count(*) from USUARIOSALMO ua where ua.ALMOXARIFADOS = "
                       "a.CODI_ALMOXARIFADO and ua.USUARIOS = ?) from ALMOXARIFADOS a where a.CODI_ALMOXARIFADO = ?"),
        {Usuario(), codigo});
    if (linhas.isEmpty()) return QString();
    // A count of 0 means the warehouse exists but is not the user's; a code that does not exist
    // has already returned with the flag false.
    if (!Master() && linhas[0][1].toInt() == 0) {
        if (semPermissao) *semPermissao = true;
        return QString();
    }
    return linhas[0][0].toString();
}

QString TAjusteComum::LocalEData()
{
    const QDate d = DataSessao();
    const QString cidade = dmConexao ? dmConexao->NomeCidade : QString();
    return cidade + QStringLiteral(",") + TFuncaoGeral::DiaSemana(d, true, false) + QStringLiteral(" , ")
        + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(" de ")
        + TFuncaoGeral::NomeMes(d.month()) + QStringLiteral(" de ") + QString::number(d.year()) + QStringLiteral(".");
}

int TAjusteComum::Executa(DbTransaction& tr, const QString& sql, const QVariantList& params)
{
    try {
        return tr.execute(sql, params);
    } catch (const DbError& e) {
        // A conflict with another workstation is the save's to retry; the
        // message is for what will not succeed by trying again.
        if (!TFuncaoLocal::ConflitoDeSaldo(e) || e.isLockTimeout()) {
            TFuncaoGeral::Mensagem(ErroBanco::Comando(e, sql));
        }
        // Rethrown unchanged, so the caller still receives the DbError and can decide on a retry.
        throw;
    }
}

QGroupBox* TAjusteComum::GrupoEstoque(QWidget* parent, QButtonGroup*& grupo)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QStringLiteral("rgEstoque"));
    grupo = new QButtonGroup(box);
    auto* linha = new QHBoxLayout(box);
    // These ids run opposite to TipoEst, where 1 is medicines: map them before calling DoTipo.
    for (const auto& [texto, id] : {std::pair{QStringLiteral("Medicam."), 0}, std::pair{QStringLiteral("Materias"), 1}}) {
        auto* r = new QRadioButton(texto, box);
        grupo->addButton(r, id);
        linha->addWidget(r);
    }
    grupo->button(0)->setChecked(true);
    return box;
}

void TAjusteComum::CarregaAlmoxarifados(QComboBox* combo)
{
    QVariantList params;
    const QString sql = QStringLiteral("select CODI_ALMOXARIFADO, NOME_ALMOXARIFADO from ALMOXARIFADOS where 1 = 1")
        + FiltroAlmoxarifado(QStringLiteral("CODI_ALMOXARIFADO"), params) + QStringLiteral(" order by CODI_ALMOXARIFADO");
    // Keeps the combo's change handlers from firing while it is emptied and refilled.
    QSignalBlocker bloqueio(combo);
    combo->clear();
    if (dmConexao)
        for (const QVariantList& l : dmConexao->SQLConexao.select(sql, params)) combo->addItem(l[1].toString(), l[0]);
    // Qt selects the first item added to an empty combo; -1 undoes that.
    combo->setCurrentIndex(-1);
}
