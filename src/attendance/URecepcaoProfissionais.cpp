// Professionals of the FAA: loading and checking the consultation and
// nursing professionals, their searches, the suggestions for a new FAA, the
// team list, the procedure ticks and the procedure checks of the save.
#include "URecepcao.h"

#include "Abort.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UPesq_Generica.h"
#include "UPesquisaMedicoUnidade.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The description of a procedure row's service or classification; null
// while the service tables are not installed.
QString descricao(const QString& consulta, bool existe, const QString& alias)
{
    // QString::arg replaces each occurrence of %1, so a subselect that names the alias twice is
    // filled by one call. With alias "a", "%1.ID_SERVICO" becomes "a.ID_SERVICO". The cast gives
    // the null a text type, so the column exists in the result set with or without the service
    // tables.
    return existe ? consulta.arg(alias) : QStringLiteral("cast(null as varchar(100))");
}

// The "Ok" column of a procedure grid: the window draws the mark picture.
class TMarcaProcedimento : public QStyledItemDelegate {
public:
    using Desenho = void (TfrmRecepcao::*)(QPainter*, const QStyleOptionViewItem&, const QModelIndex&);
    // The form is only referenced, while the parent given to QStyledItemDelegate owns the
    // delegate. Desenho is a pointer to a member function, which lets one class serve both grids.
    TMarcaProcedimento(TfrmRecepcao* form, Desenho desenho, QObject* parent)
        : QStyledItemDelegate(parent), m_form(form), m_desenho(desenho)
    {
    }
    // The base paint is not called, so the raw S or N of the cell is not written; whatever shows
    // in the column comes from the form's handler.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        (m_form->*m_desenho)(painter, option, index);
    }

private:
    TfrmRecepcao* m_form;
    Desenho m_desenho;
};

} // namespace

// ---------------------------------------------------------------- loading

void TfrmRecepcao::CarregaProfissional(TClientDataSet* lista, QLineEdit* codigo, const QString& tipo, QLineEdit* cbo,
                                       QLineEdit* nome)
{
    // Any tipo other than "MED" is treated as nursing, here and in ProfissionalDaUnidade.
    const bool med = tipo == QLatin1String("MED");
    const QString colunaCbo = med ? QStringLiteral("MED_CBO") : QStringLiteral("ENFERM_CBO");
    const QString coluna = med ? QStringLiteral("MED") : QStringLiteral("ENFERM");
    const bool editando = emEdicao();
    const bool nova = novaFAA();
    // 1.
    nome->clear();
    // The CBO in the record is emptied before the lookup, so a code that finds nobody does not
    // keep the CBO of the professional before him. A record that is only being viewed is left
    // untouched.
    if (editando) cdsAtendNovo->SetValue(colunaCbo, QVariant());
    lista->Close();
    // 2.
    const QString cod = codigo->text().trimmed();
    // An empty code ends here with the name blank and the list closed, which is the state for "no
    // professional".
    if (cod.isEmpty() || !cdsAtendNovo->Active()) return;
    // 3.
    QString sql = QStringLiteral("select f.NOME, f.ATIVO as ATIVOFUN, fe.ATIVO as ATIVOESP, c.MEDICO, c.AGENTE, fe.CBO "
                                 "from FUNCIONARIOS f join FUNCESP fe on fe.CODFUNC = f.COD "
                                 "left join CBO c on c.CODIGO = fe.CBO where f.COD = ?");
    QVariantList params{cod.toLongLong()};
    // Only a new FAA is tied to the unit of the session. A saved one looks the professional up
    // without the unit, so his name still shows if his posting there has since gone.
    if (nova) {
        sql += QStringLiteral(" and fe.UNID = ?");
        params << (dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0);
    }
    const auto linhas = Conexao()->select(sql, params);
    if (!linhas.isEmpty()) {
        nome->setText(linhas[0][0].toString());
        // Index 5 is fe.CBO: the rows are read by position, so the order of the select list above
        // must stay in step with the indexes used in this method.
        if (editando) cdsAtendNovo->SetValue(colunaCbo, linhas[0][5]);
    }
    cbo->setText(linhas.isEmpty() ? QString() : linhas[0][5].toString());
    // 4.
    if (editando && !dbedtCodMed->text().trimmed().isEmpty()
        && dbedtCodMed->text().trimmed() == dbedtCodEnf->text().trimmed()) {
        // The two codes on screen are compared as text. On a match the field just left is nulled
        // and gets the focus back, and the return leaves its procedure list closed.
        TFuncaoGeral::Mensagem(QStringLiteral("Código dos Profissionais devem ser diferentes !"));
        cdsAtendNovo->SetValue(coluna, QVariant());
        nome->clear();
        codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 5. A refused professional leaves the name empty, so the save refuses him too.
    if (nova && editando) {
        // The lambda only shows the message and clears the name; the code stays in the record for
        // the user to correct. Each caller returns right after it, before the procedure list is
        // opened.
        const auto recusa = [&](const QString& texto) {
            TFuncaoGeral::Mensagem(texto, codigo);
            nome->clear();
        };
        // Only an explicit N refuses; a null ATIVO reads as an empty string and passes. When the
        // lookup found no row this test is skipped and the unit check below gives the refusal.
        if (!linhas.isEmpty()
            && (linhas[0][1].toString() == QLatin1String("N") || linhas[0][2].toString() == QLatin1String("N"))) {
            recusa(QStringLiteral("Profissional ou Especialidade inativo, impossivel fazer a recepção"));
            return;
        }
        // Besides answering, this call writes the CBO it found to the record and to the box, so
        // the CBO must be read after it, not before.
        if (!ProfissionalDaUnidade(valor("UNID"), cod, tipo)) {
            recusa(QStringLiteral("O Profissional não pertence a Unidade"));
            return;
        }
        const QString cboAtual = valor(med ? "MED_CBO" : "ENFERM_CBO");
        const auto dadosCbo = Conexao()->select(QStringLiteral("select MEDICO, AGENTE from CBO where CODIGO = ?"), {cboAtual});
        const int medico = dadosCbo.isEmpty() ? 0 : dadosCbo[0][0].toInt();
        const bool agente = !dadosCbo.isEmpty() && dadosCbo[0][1].toString() == QLatin1String("S");
        // A CBO flagged as agent is refused on both sides. Otherwise the doctor's side refuses
        // MEDICO 0 and the nursing side refuses MEDICO 1. A CBO without a row counts as 0, so it
        // is refused for a doctor and passes for nursing.
        if (agente || (med ? medico == 0 : medico == 1)) {
            recusa(QStringLiteral("Verificar configuração do CBO ") + cboAtual);
            return;
        }
    }
    // 6. The former professional's procedures go with the save (a cancelled
    // edit keeps them).
    const qint64 anterior = cdsAtendNovo->FieldByName(coluna)->OldValue().toLongLong();
    // OldValue is the professional the record held before the pending edit. With 10 stored and 20
    // typed the question appears; typing 10 again does not raise it, and neither does a record
    // that held no professional.
    if (!nova && cdsAtendNovo->State() == TDataSetState::dsEdit && anterior > 0 && anterior != cod.toLongLong()
        && !m_substituidos.contains(anterior)) {
        if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                             QStringLiteral("Ao editar, os procedimentos do Profissional anterior serão excluídos. "
                                            "Deseja continuar?"),
                             mbYes | mbNo)
            != mbYes) {
            // Answering No puts the stored data back and returns before the list is opened.
            restauraGravado();
            return;
        }
        // Remembering the confirmed code keeps the question from coming back each time the field
        // is left during the same change.
        m_substituidos << anterior;
    }
    // "first 1" keeps the subselect to a single value; Firebird raises an error when a scalar
    // subselect returns more than one row.
    const QString servico = QStringLiteral("(select first 1 s.DESCRICAO from SERVICO s where s.ID = %1.ID_SERVICO)");
    const QString classif = (
        QStringLiteral("(select first 1 sc.DESCRICAO from SERVICO_CLASSIFICACAO sc where sc.ID_SERVICO = "
                       "%1.ID_SERVICO and sc.ID_CLASSIFICACAO = %1.ID_CLASSIFICACAO)"));
    // 7.
    if (!editando && !valor("COD").isEmpty()) {
        // When viewing, the list comes from what was recorded on the FAA, not from the
        // professional's current procedures, so a procedure since withdrawn from him still shows.
        // The constants for MARCA, ESPEC and GRAVADO give this select the same columns as the
        // editing one, which the grid and the checks read by name.
        lista->CommandText = QStringLiteral("select cast('S' as varchar(1)) as MARCA, a.CODPROCED as COD, a.CODCBO as CBO, "
                                            "p.NOME, a.ID_SERVICO, %1 as DESCR_SERVICO, a.ID_CLASSIFICACAO, "
                                            "%2 as DESCR_CLASSIFICACAO, p.COMPLEX, cast(0 as integer) as ESPEC, "
                                            "cast('S' as varchar(1)) as GRAVADO "
                                            "from ATPROCEDNOVO a left join PROCEDNOVO p on p.CODIGO = a.CODPROCED "
                                            "where a.CODAT = ? and a.FUNC = ? order by p.NOME")
                                 .arg(descricao(servico, m_temServico, QStringLiteral("a")), descricao(classif, m_temServico, QStringLiteral("a")));
        lista->SetParams({valor("COD").toLongLong(), cod.toLongLong()});
        lista->Open();
        return;
    }
    // 8. The stored procedures of a saved FAA being changed show ticked.
    lista->CommandText =
        QStringLiteral("select cast(coalesce(f.AUTOM, 'N') as varchar(1)) as MARCA, f.PROCED as COD, f.CBO, p.NOME, "
                       "f.ID_SERVICO, %1 as DESCR_SERVICO, f.ID_CLASSIFICACAO, %2 as DESCR_CLASSIFICACAO, p.COMPLEX, "
                       "f.ESPEC, cast(case when exists (select 1 from ATPROCEDNOVO a where a.CODAT = ? and "
                       "a.FUNC = f.MED and a.CODPROCED = f.PROCED) then 'S' else 'N' end as varchar(1)) as GRAVADO "
                       "from FUNCPROCED f left join PROCEDNOVO p on p.CODIGO = f.PROCED "
                       "where f.MED = ? and f.UNID = ? order by p.NOME")
            .arg(descricao(servico, m_temServico, QStringLiteral("f")), descricao(classif, m_temServico, QStringLiteral("f")));
    // The parameters are positional: the subselect in the select list comes first in the text, so
    // the FAA code precedes the professional and the unit. A new FAA has no stored procedures to
    // look for and passes -1 as its code.
    lista->SetParams({nova ? qint64(-1) : valor("COD").toLongLong(), cod.toLongLong(), valor("UNID").toLongLong()});
    lista->Open();
    if (lista->IsEmpty()) return;
    // 9. The procedures this professional recorded most recently at the unit today.
    const auto recentes = Conexao()->select(
        QStringLiteral("select first 3 distinct x.CODPROCED from (select p.CODPROCED, a.DATA, a.COD from ATPROCEDNOVO p "
                       "join ATENDNOVO a on a.COD = p.CODAT where a.DATA = ? and a.UNID = ? and a.%1 = ? "
                       "order by a.DATA desc, a.COD) x")
            .arg(coluna),
        {cdsAtendNovo->FieldByName(QStringLiteral("DATA"))->AsDate(), valor("UNID").toLongLong(), cod.toLongLong()});
    QStringList marcar;
    for (const auto& r : recentes) marcar << r[0].toString();
    for (int i = 0; i < lista->RecordCount(); ++i) {
        // RecNo counts from 1 while the loop counts from 0.
        lista->SetRecNo(i + 1);
        const bool gravado = lista->Value(QStringLiteral("GRAVADO")).toString() == QLatin1String("S");
        // Ticks are only added here. A row that arrived with S from AUTOM keeps it even if it is
        // neither recent nor stored.
        if (marcar.contains(lista->Value(QStringLiteral("COD")).toString()) || gravado) {
            lista->Edit();
            lista->SetValue(QStringLiteral("MARCA"), QStringLiteral("S"));
            lista->Post();
        }
    }
    // Merging the change log makes the ticks set above part of the loaded data, so they do not
    // stand as pending changes made by the user.
    lista->MergeChangeLog();
    lista->First();
}

// Checks that the professional has an active posting at the unit and, as a side effect, takes over
// the CBO of the first row found. On false neither the box nor the record is changed. A null ATIVO
// counts as active in both tables.
bool TfrmRecepcao::ProfissionalDaUnidade(const QString& unidade, const QString& profissional, const QString& tipo)
{
    const auto linhas = Conexao()->select(
        QStringLiteral("select distinct fe.CBO, f.NOME from FUNCESP fe join FUNCIONARIOS f on f.COD = fe.CODFUNC "
                       "join UPS u on u.COD = fe.UNID join CBO c on c.CODIGO = fe.CBO "
                       "where fe.CODFUNC = ? and fe.UNID = ? and coalesce(f.ATIVO, 'S') <> 'N' "
                       "and coalesce(fe.ATIVO, 'S') = 'S' order by 2"),
        {profissional.toLongLong(), unidade.toLongLong()});
    if (linhas.isEmpty()) return false;
    const QVariant cbo = linhas[0][0];
    const bool med = tipo == QLatin1String("MED");
    (med ? edtCboMed : edtCboEnf)->setText(cbo.toString());
    // Outside an edit only the box is filled; the record is written only when it is already being
    // edited.
    if (emEdicao()) cdsAtendNovo->SetValue(med ? QStringLiteral("MED_CBO") : QStringLiteral("ENFERM_CBO"), cbo);
    return true;
}

// ---------------------------------------------------------------- exits and searches

void TfrmRecepcao::dbedtCodMedExit()
{
    // The load has to come first: the tooltip and the team list below read values that it may
    // change, such as the CBO or a professional code nulled by a refusal of equal codes.
    CarregaProfissional(cdsProcMed, dbedtCodMed, QStringLiteral("MED"), edtCboMed, edtNomeMed);
    edtNomeMed->setToolTip(QStringLiteral("CBO.: ") + valor("MED_CBO"));
    SolicitaSelecaoAba();
    // If the team shown in the combo is not the one in the record, the record's team is dropped
    // before the list is rebuilt, because COD_EQUIPE takes part in that query.
    if (emEdicao() && dblcbEquipe->currentData().toString() != valor("COD_EQUIPE"))
        cdsAtendNovo->SetValue(QStringLiteral("COD_EQUIPE"), QVariant());
    AtualizaEquipes();
}

void TfrmRecepcao::dbedtCodEnfExit()
{
    CarregaProfissional(cdsProcEnf, dbedtCodEnf, QStringLiteral("ENF"), edtCboEnf, edtNomeEnf);
    edtNomeEnf->setToolTip(QStringLiteral("CBO.: ") + valor("ENFERM_CBO"));
    if (emEdicao() && dblcbEquipe->currentData().toString() != valor("COD_EQUIPE"))
        cdsAtendNovo->SetValue(QStringLiteral("COD_EQUIPE"), QVariant());
    // The doctor has priority in the team list, so a change of nurse affects it only when the FAA
    // has no doctor.
    if (valor("MED").toLongLong() == 0) AtualizaEquipes();
}

void TfrmRecepcao::spbtnPesqMedClick()
{
    dbedtCodMed->setFocus(Qt::OtherFocusReason);
    const QString unidade = valor("UNID").isEmpty() ? QStringLiteral("0") : TFuncaoGeral::InteiroSQL(valor("UNID"));
    TfrmPesq_Generica pesquisa;
    const QString escolhido = PesquisaMedicoDaUnidade(pesquisa, unidade);
    // Leaving the search without a choice changes nothing; the FAA is put into edit only after
    // this point.
    if (escolhido.isEmpty()) return;
    editaFAA();
    cdsAtendNovo->SetValue(QStringLiteral("MED"), escolhido.toLongLong());
    // The result is not used here; the call is made for the CBO it stores. It needs the FAA
    // already in edit, or the record would not receive the CBO.
    ProfissionalDaUnidade(valor("UNID"), escolhido, QStringLiteral("MED"));
    dbedtCodEnf->setFocus(Qt::OtherFocusReason);
    AtualizaEquipes();
}

void TfrmRecepcao::spbtnPesqEnfClick()
{
    dbedtCodEnf->setFocus(Qt::OtherFocusReason);
    // The unit goes into the text of the query through arg instead of being bound, so it must be a
    // valid integer literal. Without a unit, 0 keeps the SQL well formed.
    const QString unidade = valor("UNID").isEmpty() ? QStringLiteral("0") : TFuncaoGeral::InteiroSQL(valor("UNID"));
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Profissional (Enfermagem)"), QString(), 250);
    pesquisa.AdicionaColuna(QStringLiteral("CBO"), QStringLiteral("CBO"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("descr_cbo"), QStringLiteral("Descrição do CBO"), QString(), 300);
    pesquisa.CampoDescricao = QStringLiteral("Atividade");
    // The filter leaves out doctors and agents, in line with the CBO check made when the code is
    // loaded, so the list does not offer people who would then be refused for their CBO.
    const QString escolhido = pesquisa.Pesquisa(
        QStringLiteral("Profissional (Enfermagem)"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("select f.COD as Codigo, f.NOME as Nome, fe.CBO, c.DESCRICAO as descr_cbo, a.NOME as Atividade "
                       "from FUNCESP fe join FUNCIONARIOS f on f.COD = fe.CODFUNC join CBO c on c.CODIGO = fe.CBO "
                       "left join ATIVIDADESP a on a.COD = fe.CODESP "
                       "where fe.UNID = %1 and c.MEDICO = 0 and coalesce(c.AGENTE, 'N') <> 'S' "
                       "and coalesce(f.ATIVO, 'S') <> 'N' and fe.ATIVO = 'S' order by f.NOME")
            .arg(unidade),
        false);
    if (escolhido.isEmpty()) return;
    editaFAA();
    cdsAtendNovo->SetValue(QStringLiteral("ENFERM"), escolhido.toLongLong());
    ProfissionalDaUnidade(valor("UNID"), escolhido, QStringLiteral("ENF"));
    // isVisibleTo asks whether the field would show with the window, so a pressure field hidden by
    // the layout is skipped and the focus goes to the save button.
    if (dbedtPressao1->isVisibleTo(this) && dbedtPressao1->isEnabled()) dbedtPressao1->setFocus(Qt::OtherFocusReason);
    else btnGravar->setFocus(Qt::OtherFocusReason);
    if (valor("MED").toLongLong() == 0) AtualizaEquipes();
}

// ---------------------------------------------------------------- suggestions

void TfrmRecepcao::SugereProfissionais()
{
    // 1.
    MedSugerido.clear();
    // Both suggestions are emptied before the settings are read, so switching the feature off also
    // removes suggestions left from an earlier call.
    EnfSugerido.clear();
    const int n = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("QtdFAA_Sugerir"), 3);
    // Only S switches a suggestion on; the default F counts as off.
    const bool med = TFuncaoConfig::LeConfigAux(QStringLiteral("FAA_Sugere_Med"), QStringLiteral("F")) == QLatin1String("S");
    const bool enf = TFuncaoConfig::LeConfigAux(QStringLiteral("FAA_Sugere_Enf"), QStringLiteral("F")) == QLatin1String("S");
    if (n <= 0 || (!med && !enf)) return;
    // 2.
    QString sql = QStringLiteral("select first %1 a.MED, a.ENFERM from ATENDNOVO a where a.DATA >= current_date - 1 "
                                 "and a.DATA <= current_date and a.UNID = ? "
                                 "and (coalesce(a.MED, 0) > 0 or coalesce(a.ENFERM, 0) > 0)")
                      .arg(n);
    // The parameters are appended in the order of the question marks: the unit first, then the
    // user if the filter is on.
    QVariantList params{dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0};
    if (FiltraUsuario) {
        sql += QStringLiteral(" and a.USU = ?");
        params << (dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    }
    // Newest first matters twice: "first n" then keeps the latest FAAs, and the loop below takes
    // the first code it meets.
    sql += QStringLiteral(" order by a.DATA desc, a.COD desc");
    // 3.
    for (const auto& r : Conexao()->select(sql, params)) {
        // Doctor and nurse are picked independently and may come from different FAAs. With the
        // rows (0, 7) and (12, 9), the nurse suggested is 7 from the first and the doctor 12 from
        // the second.
        if (med && MedSugerido.isEmpty() && r[0].toLongLong() > 0) MedSugerido = r[0].toString();
        if (enf && EnfSugerido.isEmpty() && r[1].toLongLong() > 0) EnfSugerido = r[1].toString();
        // A suggestion that is switched off counts as settled, so the loop ends as soon as the
        // wanted ones are filled.
        if ((!med || !MedSugerido.isEmpty()) && (!enf || !EnfSugerido.isEmpty())) break;
    }
}

// ---------------------------------------------------------------- team

void TfrmRecepcao::ValidaProfissionalEquipe()
{
    // One of the two is enough. An empty value converts to 0 and so counts as missing.
    if (valor("MED").toLongLong() >= 1 || valor("ENFERM").toLongLong() >= 1) return;
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"),
                     QStringLiteral("Verifique as informações abaixo: ") + QStringLiteral("\r\n\r\n")
                         + QStringLiteral("- Selecione um profissional válido antes de escolher a equipe"));
    dbedtCodMed->setFocus(Qt::OtherFocusReason);
    Abort();
}

void TfrmRecepcao::dblcbEquipeEnter() { ValidaProfissionalEquipe(); }

void TfrmRecepcao::dblcbEquipeDropDown()
{
    // The check precedes the reload because the team list is built from the professional's
    // memberships.
    ValidaProfissionalEquipe();
    AtualizaEquipes();
}

void TfrmRecepcao::AtualizaEquipes()
{
    if (!cdsAtendNovo->Active()) return;
    const QString unid = valor("UNID");
    const qint64 med = valor("MED").toLongLong(), enf = valor("ENFERM").toLongLong();
    // The doctor decides the list; the nurse is used only without a doctor, and with neither the
    // text stays empty and -1 is bound below.
    const QString prof = med > 0 ? QString::number(med) : enf > 0 ? QString::number(enf) : QString();
    const QString equipe = valor("COD_EQUIPE");
    // Unit, professional and current team are the inputs of the query. While the three are
    // unchanged and the list is open, the reload is skipped, so the method can be called freely
    // from exits and drop-downs. A new input to the query must be added to this test too.
    if (cdsEquipe->Active() && unid == m_equipeUnid && prof == m_equipeProf && equipe == m_equipeCod) return;
    m_equipeUnid = unid;
    m_equipeProf = prof;
    m_equipeCod = equipe;
    // Membership in EQUIPE2 applies to both sides of the "or". Beyond it, a team must be active,
    // have a COD_INE and belong to the unit, or be the one already on the FAA, which therefore
    // stays listed after being deactivated. A null unit lifts the unit condition, and the unit is
    // bound twice because the parameters are positional.
    abreLookup(cdsEquipe,
               QStringLiteral("select e.COD, substring(case when coalesce(e.COD_INE, '') = '' then e.DESCRICAO "
                              "else e.COD_INE || ' - ' || coalesce(e.DESCRICAO, '') end from 1 for 65) as DESCRICAO "
                              "from EQUIPE e where exists (select 1 from EQUIPE2 e2 where e2.CODEQUIPE = e.COD and "
                              "e2.CODFUNC = ?) and ((e.ATIVO = 'S' and coalesce(e.COD_INE, '') <> '' and "
                              "(cast(? as integer) is null or e.UNIDADE = ?)) or e.COD = ?) order by e.DESCRICAO"),
               {prof.isEmpty() ? QVariant(qint64(-1)) : QVariant(prof.toLongLong()),
                unid.isEmpty() ? QVariant() : QVariant(unid.toInt()), unid.isEmpty() ? QVariant() : QVariant(unid.toInt()),
                equipe.isEmpty() ? QVariant(-1) : QVariant(equipe.toInt())});
    preencheCombo(dblcbEquipe, cdsEquipe, QStringLiteral("COD"), QStringLiteral("DESCRICAO"), "COD_EQUIPE");
}

// ---------------------------------------------------------------- procedure ticks

void TfrmRecepcao::marcaProcedimento(TClientDataSet* lista, int coluna)
{
    // Only a click on the first column, the one with the mark, toggles; clicks elsewhere in the
    // row just select.
    if (!lista->Active() || lista->IsEmpty() || coluna != 0) return;
    QTableView* g = lista == cdsProcMed ? dbgrdProcMed : dbgrdProcEnf;
    const int linha = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
    // The dataset cursor is moved to the grid's current row first, since Edit and SetValue act on
    // the current record. Without a current cell the first row is used.
    lista->SetRecNo(linha + 1);
    editaFAA();
    lista->Edit();
    if (lista->Value(QStringLiteral("MARCA")).toString() == QLatin1String("S")) {
        lista->SetValue(QStringLiteral("MARCA"), QStringLiteral("N"));
    } else {
        lista->SetValue(QStringLiteral("MARCA"), QStringLiteral("S"));
        // The complexity check runs on ticking, not on unticking, and only an explicit N turns it
        // off: here the default F leaves it on. Its result is not used, so the tick stays whatever
        // it finds.
        if (TFuncaoConfig::LeConfigAux(QStringLiteral("Complex_Unid_Proced"), QStringLiteral("F")) != QLatin1String("N"))
            TFuncaoLocal::VerificaComplexidade(dmConexao ? dmConexao->CodigoUnidade.toInt() : 0,
                                               lista->Value(QStringLiteral("COD")).toString());
    }
    lista->Post();
}

void TfrmRecepcao::desenhaMarca(TClientDataSet* lista, QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base());
    QRect celula = option.rect;
    // Centres a mark 16 pixels high in the row: a height of 30 moves the top down by 7, and the
    // max keeps a row lower than 16 from starting above its cell.
    celula.setTop(option.rect.top() + std::max(0, (option.rect.height() - 16) / 2));
    // The background fills the whole cell, not the shifted rectangle, so no strip above the mark
    // is left unpainted.
    painter->fillRect(option.rect, painter->brush());
    TFuncaoConfig::DesenhaMarcaGrid(painter, celula, 0, 1, QStringLiteral("S"), QStringLiteral("MARCA"), lista,
                                    index.row());
    // The view paints its other cells with the same painter, so the pen and brush set here must
    // not outlive this call.
    painter->restore();
}

void TfrmRecepcao::dbgrdProcMedDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index)
{
    desenhaMarca(cdsProcMed, painter, option, index);
}

void TfrmRecepcao::dbgrdProcEnfDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index)
{
    desenhaMarca(cdsProcEnf, painter, option, index);
}

void TfrmRecepcao::instalaMarcas()
{
    // The view does not take ownership of a column delegate; passing the grid as parent is what
    // frees it together with the grid.
    dbgrdProcMed->setItemDelegateForColumn(
        0, new TMarcaProcedimento(this, &TfrmRecepcao::dbgrdProcMedDrawColumnCell, dbgrdProcMed));
    dbgrdProcEnf->setItemDelegateForColumn(
        0, new TMarcaProcedimento(this, &TfrmRecepcao::dbgrdProcEnfDrawColumnCell, dbgrdProcEnf));
}

void TfrmRecepcao::dbgrdProcMedCellClick(int coluna) { marcaProcedimento(cdsProcMed, coluna); }
void TfrmRecepcao::dbgrdProcEnfCellClick(int coluna) { marcaProcedimento(cdsProcEnf, coluna); }

bool TfrmRecepcao::ValidaIdadeSexoProcedimentos()
{
    if (!cdsProcMed->Active() && !cdsProcEnf->Active()) return true;
    // Without a defined sex or, below, a valid birth date there is nothing to compare with, and
    // the procedures pass.
    if (edtSexo->text().compare(QLatin1String("Indefinido"), Qt::CaseInsensitive) == 0) return true;
    const QDate nasc = cdsAtendNovo->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    if (!nasc.isValid()) return true;
    // Age in completed years at the session date, by truncation: 7300 days / 365.25 is 19.99 and
    // gives 19.
    const int idade = int(nasc.daysTo(dataSessao()) / 365.25);
    for (TClientDataSet* lista : {cdsProcMed, cdsProcEnf}) {
        if (!lista->Active()) continue;
        // Settles a row still in edit, so the loop reads the tick as posted.
        lista->CheckBrowseMode();
        // Column positions are looked up once per list. RowValue counts rows from 0 and does not
        // need the cursor moved, unlike SetRecNo.
        const int marca = lista->FieldByName(QStringLiteral("MARCA"))->Index();
        const int cod = lista->FieldByName(QStringLiteral("COD"))->Index();
        for (int r = 0; r < lista->RecordCount(); ++r) {
            // Only an exact N skips the row; any other mark is checked.
            if (lista->RowValue(r, marca).toString() == QLatin1String("N")) continue;
            // The first procedure that fails ends the whole check, so later rows and the other
            // list are not examined.
            if (!TFuncaoLocal::ValidaIdadeSexoProcedimento(lista->RowValue(r, cod).toString(), QString::number(idade),
                                                           SexoLetra))
                return false;
        }
    }
    return true;
}

bool TfrmRecepcao::processaProcedimentos(TClientDataSet* lista, const QString& campo, bool somenteVerifica)
{
    // 1.
    const QString prof = valor(campo.toLatin1().constData());
    if (prof.toLongLong() <= 0) {
        // With no professional on this side, a list still open belongs to nobody; closing it keeps
        // its ticks out of the checks that look at open lists.
        if (lista->Active()) lista->Close();
        return true;
    }
    // A closed list means there is nothing to check, which is not an error.
    if (!lista->Active()) return true;
    // 2. Only the check runs here; the rows are written by the save's transaction.
    if (!somenteVerifica) return true;
    lista->CheckBrowseMode();
    const QDate nasc = cdsAtendNovo->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    const QString data = cdsAtendNovo->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    const int marca = lista->FieldByName(QStringLiteral("MARCA"))->Index();
    const int cod = lista->FieldByName(QStringLiteral("COD"))->Index();
    const int cbo = lista->FieldByName(QStringLiteral("CBO"))->Index();
    for (int r = 0; r < lista->RecordCount(); ++r) {
        // Here only rows marked S count, so unticked procedures cannot block the save.
        if (lista->RowValue(r, marca).toString() != QLatin1String("S")) continue;
        // An unknown birth date is passed as empty text, and the FAA's own date is used, not
        // today's. The CBO comes from the procedure row, not from the professional's CBO in the
        // record.
        if (!TFuncaoLocal::ValidaProcedimento(valor("PAC"), nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                              SexoLetra, prof, data, lista->RowValue(r, cod).toString(),
                                              lista->RowValue(r, cbo).toString(), QString()))
            return false;
    }
    // 3.
    return true;
}

bool TfrmRecepcao::ProcessaProcedMedico(bool somenteVerifica)
{
    // The field name selects whose code is checked and the list whose procedures, so the two
    // arguments must stay paired.
    return processaProcedimentos(cdsProcMed, QStringLiteral("MED"), somenteVerifica);
}

bool TfrmRecepcao::ProcessaProcedEnfermagem(bool somenteVerifica)
{
    return processaProcedimentos(cdsProcEnf, QStringLiteral("ENFERM"), somenteVerifica);
}
