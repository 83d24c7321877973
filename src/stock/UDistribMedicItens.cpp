// The dispensing's checks on patient, prescribers and prescription, and its
// item entry: medicine, lot, quantity, "+" and "-".
#include "UDistribMedic.h"

#include "UConsultasMedicamentos.h"

#include "Abort.h"
#include "Dialogs.h"
#include "UAjusteComum.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UTelaEstoque.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <memory>
#include <stdexcept>

namespace {

const QString Validacao = QStringLiteral("Validação");

// Turns a null or invalid database value into an empty string, so the callers can fill edits and
// compare flags without testing for null themselves.
QString texto(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }
using TelaEstoque::dataTexto;
// The session date is the "today" of the checks in this unit that call it. The computer's own date
// stands in when dmGeral does not exist yet or holds no valid session date.
QDate dataSessao() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }

// Shows one refusal under the shared heading. It neither moves the focus nor stops the caller, so
// each caller still has to return or set the focus itself.
void validacao(const QString& item, TMsgIcon icone = TMsgIcon::Information)
{
    Dialogs::message(icone, Validacao, QStringLiteral("Verifique as informações abaixo: \r\n\r\n - ") + item, mbOK);
}

} // namespace

// ---------------------------------------------------------------- patient

void TfrmDistribMedic::dbedtCodPacExit()
{
    // 1.
    for (QLineEdit* e : {edtNomePac, edtNascimento, edtIdade, edtFone, edtCelular, edtRG, edtBairro, edtCNS, edtPeso, edtAltura})
        e->clear();
    // The patient's edits were emptied before this point, so leaving on an empty or unknown code
    // never leaves the previous patient's data on screen. ValidaDistribuicao depends on that: an
    // empty edtNomePac is how it recognises a code that was not found.
    const QString codigo = dbedtCodPac->text().trimmed();
    if (codigo.isEmpty()) return;
    // 2.
    if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("DIS-") + codigo;
    // 3.
    const auto linhas = Conexao()->select(
        QStringLiteral("select p.NOME_PACIENTES, p.NASC_PACIENTES, p.RGID_PACIENTES, p.FONE_PACIENTES, p.FONE2, p.NSUS, "
                       "b.NOME_BAIRROS, p.UF, p.FALECIDO, p.UPS, p.ATIVO, p.PESO, p.ALTURA "
                       "from PACIENTES p left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS where p.CODI_PACIENTES = ?"),
        {codigo.toLongLong()});
    // 4.
    if (linhas.isEmpty()) {
        // While Abrindo is set the handler only fills the edits. The message here, the refusals of
        // step 6 and the checks of step 8 are meant for a code that the user enters.
        if (!Abrindo)
            TFuncaoGeral::Mensagem(QStringLiteral("Código de paciente inexistente ou não cadastrado! \rPara cadastrar um novo "
                                                  "paciente confirme \"OK\" e aperte a tecla \"F3\""),
                                   dbedtCodPac);
        return;
    }
    // 5.
    const QVariantList& p = linhas.first();
    // The columns are read by their position in the select, so a change to its column list must be
    // carried to each index here: 0 to 6 for the identity data, 8 to 10 for the flags and the UPS,
    // 11 and 12 for weight and height.
    edtNomePac->setText(texto(p.value(0)));
    const QDate nascimento = p.value(1).toDate();
    edtNascimento->setText(dataTexto(nascimento));
    edtRG->setText(texto(p.value(2)));
    edtFone->setText(texto(p.value(3)));
    edtCelular->setText(texto(p.value(4)));
    edtCNS->setText(texto(p.value(5)));
    edtBairro->setText(texto(p.value(6)));
    edtPeso->setText(texto(p.value(11)));
    edtAltura->setText(texto(p.value(12)));
    // The age is counted to the session date, not to the computer's date. Without a valid birth
    // date there is nothing to count from and the edit stays empty.
    if (nascimento.isValid()) TFuncaoGeral::MostraIdade(edtIdade, nascimento, dataSessao());
    else edtIdade->clear();
    // 6.
    if (!Abrindo) {
        // The inactive and the deceased patient both leave the handler here, before step 7 can
        // write the code into CODPA.
        if (texto(p.value(10)).trimmed() == QLatin1String("N")) {
            TFuncaoGeral::Mensagem(QStringLiteral("Paciente está desativado, impossivel fazer a distribuição."), dbedtCodPac);
            return;
        }
        if (texto(p.value(8)).trimmed() == QLatin1String("S")) {
            TFuncaoGeral::Mensagem(QStringLiteral("Paciente é falecido, impossivel fazer a distribuição."), dbedtCodPac);
            return;
        }
        const QString ups = texto(p.value(9)).trimmed();
        // A patient of another UPS gives a warning and no refusal: the handler goes on. The
        // warning needs the option set to "S", a UPS on the patient and a known unit to compare it
        // with.
        if (AvisarUPSDistrib == QLatin1String("S") && !ups.isEmpty() && dmConexao && ups != dmConexao->CodigoUnidade.trimmed())
            TFuncaoGeral::Mensagem(QStringLiteral("Paciente pertence a OUTRA UPS."));
    }
    // 7.
    if (cdsDistrMedic->Active() && !cdsDistrMedic->IsEmpty()
        && cdsDistrMedic->FieldByName(QStringLiteral("CODPA"))->IsNull()) {
        // A code is written just where the record has no patient yet; a CODPA already filled is
        // left alone. The dataset must be in edit mode before SetValue, hence the Edit call when
        // it is merely browsing.
        if (!TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->Edit();
        cdsDistrMedic->SetValue(QStringLiteral("CODPA"), codigo.toLongLong());
    }
    // 8.
    if (!Abrindo && TFuncaoGeral::EmEdicao(cdsDistrMedic)) {
        // For a patient of another municipality, as the helper judges it, the whole record is
        // cancelled and a new dispensing begun. The return after it matters: codigo and nascimento
        // belong to the cancelled record and must not reach the vaccine check.
        if (TFuncaoLocal::PacienteOutroMunicipio(codigo)) {
            cdsDistrMedic->Cancel();
            NovaDistribuicao();
            return;
        }
        if (TFuncaoLocal::VerificaVacinaAtrasada(codigo, dataTexto(nascimento), true))
            dbedtCodPac->setFocus(Qt::OtherFocusReason);
    }
}

// Writes the chosen patient into the record and then runs the same exit handler as a typed code,
// so both ways pass the same checks.
void TfrmDistribMedic::spbtnPesqPacClick()
{
    // The patient search of the registry, shared by every window.
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    // An empty code means that nothing was chosen; the record is not touched and not put into edit
    // mode.
    if (codigo.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->Edit();
    cdsDistrMedic->SetValue(QStringLiteral("CODPA"), codigo.toLongLong());
    // The handler reads the code from dbedtCodPac and not from the record, so it has to come after
    // SetValue and relies on the bound edit showing the new value by then. CODPA is no longer
    // null, so step 7 of the handler has nothing to write.
    dbedtCodPacExit();
    dbedtCodServ->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- prescribers

namespace {

// The CBO rule of the prescribers: a doctor's CBO, or with MIP dispensing
// also the health professionals' (223..., 225...).
QString regraCBO(const QString& cbo, bool mips)
{
    // The outer parentheses let the callers join the rule to other conditions with "and" or "or".
    // For the alias c with MIP dispensing the result is (c.MEDICO = 1 or c.CODIGO starting with
    // '223' or c.CODIGO starting with '225'); without it, (c.MEDICO = 1).
    QString r = QStringLiteral("(") + cbo + QStringLiteral(".MEDICO = 1");
    if (mips) r += QStringLiteral(" or ") + cbo + QStringLiteral(".CODIGO starting with '223' or ") + cbo
                 + QStringLiteral(".CODIGO starting with '225'");
    return r + QStringLiteral(")");
}

} // namespace

// Looks the professional up under the CBO rule and leaves the result open in cdsProfissional,
// where ValidaDistribuicao later reads ISMEDICO. A code that gives no row is removed from the edit
// and, in edit mode, from the record.
void TfrmDistribMedic::dbedtCodServExit()
{
    const bool mips = PermiteDistribMIPs == QLatin1String("S");
    const QString codigo = dbedtCodServ->text().trimmed();
    // The value the record had before the current edit. It lets an older dispensing keep its
    // prescriber even if that person is inactive now or no longer meets the CBO rule.
    const QVariant gravado = cdsDistrMedic->Active() && !cdsDistrMedic->IsEmpty()
        ? cdsDistrMedic->FieldByName(QStringLiteral("MEDICO"))->OldValue() : QVariant();
    cdsProfissional->Close();
    if (!codigo.isEmpty()) {
        // A professional can have several FUNCESP rows, each with its own CBO. The grouping brings
        // them down to one row, and max(c.MEDICO) gives 1 as soon as one of the CBOs found is a
        // doctor's.
        cdsProfissional->CommandText =
            QStringLiteral("select f.COD, f.NOME, f.CNS, f.MATRICULA, f.ATIVO, max(c.MEDICO) as ISMEDICO "
                           "from FUNCIONARIOS f join FUNCESP fe on fe.CODFUNC = f.COD join CBO c on c.CODIGO = fe.CBO "
                           "where f.COD = ? and ((f.ATIVO = 'S' and fe.ATIVO = 'S' and ")
            + regraCBO(QStringLiteral("c"), mips)
            + QStringLiteral(") or f.COD = ?) group by f.COD, f.NOME, f.CNS, f.MATRICULA, f.ATIVO");
        // With no former prescriber, -1 takes the second parameter's place, a value meant to match
        // no COD, so the "or" branch lets nobody in.
        cdsProfissional->SetParams({codigo.toLongLong(), gravado.isNull() ? QVariant(qint64(-1)) : gravado});
        cdsProfissional->Open();
    }
    if (codigo.isEmpty() || cdsProfissional->IsEmpty()) {
        edtNomeServ->clear();
        // The edit is cleared but codigo keeps its own copy of the text, which recusaProfissional
        // needs below to find the reason for the refusal.
        if (!codigo.isEmpty()) dbedtCodServ->clear();
        const bool editando = TFuncaoGeral::EmEdicao(cdsDistrMedic);
        // The field is cleared as well as the edit, otherwise the refused code would stay in the
        // record and be saved with it. Outside edit mode the record is left as it is.
        if (editando) cdsDistrMedic->FieldByName(QStringLiteral("MEDICO"))->Clear();
        // A code typed and refused is never dropped without a word.
        if (editando && !Abrindo && !codigo.isEmpty()) recusaProfissional(codigo.toLongLong(), mips);
        return;
    }
    edtNomeServ->setText(cdsProfissional->FieldByName(QStringLiteral("NOME"))->AsString());
    // With MIP dispensing the prescriber decides which medicines may be offered, so an item half
    // entered under the previous one is thrown away and has to be chosen again.
    if (mips) LimpaEntradaItem();
}

// Does for a prescriber from outside the municipality what dbedtCodServExit does for the staff:
// the same CBO rule, the same exception for the one already recorded, and a refused code taken out
// of both edit and record.
void TfrmDistribMedic::dbedtCodMedicoForaExit()
{
    const bool mips = PermiteDistribMIPs == QLatin1String("S");
    const QString codigo = dbedtCodMedicoFora->text().trimmed();
    edtNomeMedicoFora->clear();
    if (codigo.isEmpty()) return;
    const QVariant gravado = cdsDistrMedic->Active() && !cdsDistrMedic->IsEmpty()
        ? cdsDistrMedic->FieldByName(QStringLiteral("COD_MED_FORA_MUNIC"))->OldValue() : QVariant();
    // The left join keeps a professional without a CBO in the result. Such a row fails regraCBO,
    // because its CBO columns are null, but can still pass through the last condition when it is
    // the one already recorded.
    const QVariant nome = Conexao()->selectValue(
        QStringLiteral("select p.NOME from PROFISSIONAL_FORA_MUNICIPIO p left join CBO c on c.CODIGO = p.COD_CBO "
                       "where p.ID_PROFISSIONAL_FORA_MUNICIPIO = ? and (")
            + regraCBO(QStringLiteral("c"), mips) + QStringLiteral(" or p.ID_PROFISSIONAL_FORA_MUNICIPIO = ?)"),
        {codigo.toLongLong(), gravado.isNull() ? QVariant(qint64(-1)) : gravado});
    // selectValue gives an invalid variant when no row matches. Several checks in this unit use
    // isValid in this way as their test for existence.
    if (nome.isValid()) {
        edtNomeMedicoFora->setText(texto(nome));
        return;
    }
    dbedtCodMedicoFora->clear();
    const bool editando = TFuncaoGeral::EmEdicao(cdsDistrMedic);
    if (editando) cdsDistrMedic->FieldByName(QStringLiteral("COD_MED_FORA_MUNIC"))->Clear();
    if (mips) LimpaEntradaItem();
    if (editando && !Abrindo) {
        // The first query mixes "does not exist" with "does not meet the rule". This second one,
        // without the rule, tells the two apart so that the message names the right reason.
        const bool existe = Conexao()
                                ->selectValue(QStringLiteral("select 1 from PROFISSIONAL_FORA_MUNICIPIO "
                                                             "where ID_PROFISSIONAL_FORA_MUNICIPIO = ?"),
                                              {codigo.toLongLong()})
                                .isValid();
        if (!existe)
            TFuncaoGeral::Mensagem(QStringLiteral("Código do profissional de fora do município inexistente ou não cadastrado!"),
                                   dbedtCodMedicoFora);
        else
            validacao(mips ? QStringLiteral("Profissional de fora do município não é médico nem profissional de saúde, "
                                            "impossivel fazer a distribuição")
                           : QStringLiteral("Profissional de fora do município não é um medico, impossivel fazer a "
                                            "distribuição"));
    }
}

// Runs after the lookup has already failed and finds out why. The reasons are tried from the most
// basic to the most specific: no such code, inactive, and, when neither applies, not a
// professional who may prescribe.
void TfrmDistribMedic::recusaProfissional(qint64 codigo, bool mips)
{
    const auto linhas = Conexao()->select(QStringLiteral("select ATIVO from FUNCIONARIOS where COD = ?"), {codigo});
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do profissional inexistente ou não cadastrado!"), dbedtCodServ);
        return;
    }
    if (texto(linhas.first().value(0)).trimmed() != QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional inativo, impossivel fazer a distribuição."), dbedtCodServ);
        return;
    }
    // What remains is an active employee who gave no row under the CBO rule. That covers a CBO
    // outside the rule and also an employee whose FUNCESP rows are all inactive or missing.
    validacao(mips ? QStringLiteral("Profissional não é médico nem profissional de saúde, impossivel fazer a distribuição")
                   : QStringLiteral("Servidor não é um medico, impossivel fazer a distribuição"));
    dbedtCodServ->setFocus(Qt::OtherFocusReason);
}

void TfrmDistribMedic::spbtnPesqServClick()
{
    const bool mips = PermiteDistribMIPs == QLatin1String("S");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Profissional"), QString(), 300);
    // "distinct" is needed because the join gives one row per FUNCESP entry: a professional with
    // two accepted CBOs would otherwise be listed twice.
    const QString cod = pesquisa.Pesquisa(
        QStringLiteral("Servidor"), QStringLiteral("COD"), QStringLiteral("NOME"),
        QStringLiteral("select distinct f.COD, f.NOME from FUNCIONARIOS f join FUNCESP fe on fe.CODFUNC = f.COD "
                       "join CBO c on c.CODIGO = fe.CBO where f.ATIVO = 'S' and fe.ATIVO = 'S' and ")
            + regraCBO(QStringLiteral("c"), mips) + QStringLiteral(" order by f.NOME"),
        false);
    if (cod.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->Edit();
    cdsDistrMedic->SetValue(QStringLiteral("MEDICO"), cod.toLongLong());
    // The search already applies the CBO rule, yet the exit handler still runs: it fills the name,
    // opens cdsProfissional and, with MIP dispensing, clears the item entry.
    dbedtCodServExit();
    dbmmObs->setFocus(Qt::OtherFocusReason);
}

void TfrmDistribMedic::spbtnPesqMedicoForaClick()
{
    const bool mips = PermiteDistribMIPs == QLatin1String("S");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("ID"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome"), QString(), 280);
    pesquisa.AdicionaColuna(QStringLiteral("CRM"), QStringLiteral("CRM"), QString(), 100);
    // In SQL a null joined with || makes the whole text null, so a missing state is replaced by an
    // empty string: "12345-SP" with a state, "12345-" without one. Professionals without a CBO
    // drop out here, since their null columns cannot satisfy the rule.
    const QString cod = pesquisa.Pesquisa(
        QStringLiteral("Profissionais"), QStringLiteral("ID"), QStringLiteral("NOME"),
        QStringLiteral("select p.ID_PROFISSIONAL_FORA_MUNICIPIO as ID, p.NOME, p.CRM || '-' || coalesce(u.SIGL_UEFE, '') as CRM "
                       "from PROFISSIONAL_FORA_MUNICIPIO p left join UEFE u on u.CODI_UEFE = p.COD_UEFE_CRM "
                       "left join CBO c on c.CODIGO = p.COD_CBO where ")
            + regraCBO(QStringLiteral("c"), mips) + QStringLiteral(" order by p.NOME"),
        false);
    if (cod.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->Edit();
    cdsDistrMedic->SetValue(QStringLiteral("COD_MED_FORA_MUNIC"), cod.toLongLong());
    dbedtCodMedicoForaExit();
    dbedtCodAlmox->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- warehouse and CID

void TfrmDistribMedic::dbedtCodAlmoxEnter()
{
    // Writable only while the record has no warehouse (an edit emptied by
    // another way than the record does not count).
    m_almoxEditavel = dbedtCodAlmox->text().trimmed().isEmpty() && TFuncaoGeral::EmEdicao(cdsDistrMedic)
        && cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->IsNull();
    // The edit is opened or locked on entry according to the flag just worked out, and
    // dbedtCodAlmoxExit uses the same flag to decide whether the text may count as input.
    TelaEstoque::somenteExibe(dbedtCodAlmox, !m_almoxEditavel);
}

// Locks the edit again and then either checks the new code or, when the edit was not writable,
// puts the record's warehouse back.
void TfrmDistribMedic::dbedtCodAlmoxExit()
{
    TelaEstoque::somenteExibe(dbedtCodAlmox);
    const QString codigo = dbedtCodAlmox->text().trimmed();
    if (codigo.isEmpty()) return;
    // The permission is good for one exit: it is copied and reset at once, so a second exit
    // without a new entry takes the read-only path. An empty code returns earlier and leaves the
    // flag as it was.
    const bool editavel = m_almoxEditavel;
    m_almoxEditavel = false;
    if (!editavel) {
        // Not writable: whatever was put into the edit by another way goes,
        // and it shows the record's warehouse again.
        const QString gravado = cdsDistrMedic->Active() && !cdsDistrMedic->IsEmpty()
            ? cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->AsString() : QString();
        if (codigo != gravado) {
            dbedtCodAlmox->setText(gravado);
            mostraAlmoxarifado();
        }
        return;
    }
    // Only the user's warehouses (the administrator: all).
    QString sql = QStringLiteral("select nome_almoxarifado from almoxarifados where codi_almoxarifado = ?");
    // The parameters must match the placeholders in the text. filtroAlmoxarifados is asked for
    // every user, while the warehouse list is added just for those who are not administrators, so
    // its text has to contain a placeholder for them and none for the administrator.
    QVariantList params{codigo.toLongLong()};
    sql += filtroAlmoxarifados(QStringLiteral("codi_almoxarifado"));
    if (!TFuncaoGeral::UsuarioMaster()) params << TAjusteComum::ListaAlmoxarifados();
    const QVariant nome = Conexao()->selectValue(sql, params);
    if (!nome.isValid() || !TelaEstoque::almoxarifadoDoUsuario(codigo)) {
        // The refused code does not stay in the record.
        edtNomeAlmox->clear();
        // Clearing the field also makes ALMO null again, which is what dbedtCodAlmoxEnter requires
        // before it opens the edit for another try.
        if (TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->Clear();
        dbedtCodAlmox->clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Código do almoxarifado inválido ou não cadatrado!"), dbedtCodAlmox);
        return;
    }
    edtNomeAlmox->setText(texto(nome));
}

void TfrmDistribMedic::spbtnPesqAlmoxClick()
{
    QString sql = QStringLiteral("select codi_almoxarifado, nome_almoxarifado from almoxarifados where 1 = 1");
    // The search window receives finished SQL without parameters, so the user's warehouse list
    // goes in as a text literal made by TextoSQL, and f_retorna_lista turns it into rows for the
    // "in".
    if (!TFuncaoGeral::UsuarioMaster())
        sql += QStringLiteral(" and codi_almoxarifado in (select out_int from f_retorna_lista(")
            + TFuncaoGeral::TextoSQL(TAjusteComum::ListaAlmoxarifados()) + QStringLiteral("))");
    sql += QStringLiteral(" order by nome_almoxarifado");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("codi_almoxarifado"), QStringLiteral("Código"), QString(), 60);
    pesquisa.AdicionaColuna(QStringLiteral("nome_almoxarifado"), QStringLiteral("Nome do Almoxarifado"), QString(), 300);
    const QString cod = pesquisa.Pesquisa(QStringLiteral("Almoxarifados"), QStringLiteral("codi_almoxarifado"),
                                          QStringLiteral("nome_almoxarifado"), sql, false);
    if (cod.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->Edit();
    cdsDistrMedic->SetValue(QStringLiteral("ALMO"), cod.toLongLong());
    // Set by hand because the choice did not pass through dbedtCodAlmoxEnter. Without it the exit
    // handler would take its read-only path, and the chosen code would skip the check of the
    // user's warehouses.
    m_almoxEditavel = true;
    dbedtCodAlmoxExit();
}

void TfrmDistribMedic::MostraCID()
{
    const QString codigo = dbedtCID->text().trimmed();
    // Without a code there is nothing to look up, and a description left from an earlier code must
    // not remain beside the empty edit.
    if (codigo.isEmpty()) {
        edtDescrCID->clear();
        return;
    }
    const QVariant descr = Conexao()->selectValue(QStringLiteral("select DESCR from CID10 where COD = ?"), {codigo});
    if (descr.isValid()) edtDescrCID->setText(texto(descr));
}

void TfrmDistribMedic::dbedtCIDExit() { MostraCID(); }

void TfrmDistribMedic::spbtnPesqCIDClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código"), QString(), 60);
    pesquisa.AdicionaColuna(QStringLiteral("descr"), QStringLiteral("Descrição do CID"), QString(), 280);
    const QString cod = pesquisa.Pesquisa(QStringLiteral("CID"), QStringLiteral("cod"), QStringLiteral("descr"),
                                          QStringLiteral("Select c.cod, upper(c.descr) descr from cid10 c order by c.descr"),
                                          false);
    if (cod.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsDistrMedic)) cdsDistrMedic->Edit();
    // The CID code is stored as text, unlike the numeric codes of patient, prescriber and
    // warehouse, so it is not converted.
    cdsDistrMedic->SetValue(QStringLiteral("CID10"), cod);
    MostraCID();
}

// ---------------------------------------------------------------- date

void TfrmDistribMedic::dbedtDataExit()
{
    // Outside edit mode the date cannot have been changed here, so merely passing through the edit
    // of a stored dispensing raises no message.
    if (!TFuncaoGeral::EmEdicao(cdsDistrMedic)) return;
    const QString data = dbedtData->text();
    if (!TFuncaoGeral::ValidaDataLimite(data, -1, AntecipDistrib)) {
        dbedtData->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The limit day itself is still accepted. With DistrAltera = 5 and the session on 20 March the
    // limit is 15 March: the 15th passes and the 14th is refused. ValidaDistribuicao applies the
    // same limit again before saving.
    const QDate d = TDateEdit::TextToDate(data);
    if (d.isValid() && d < dataSessao().addDays(-DistrAltera)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido alterar Distribuição de mais de ") + QString::number(DistrAltera)
                                   + QStringLiteral(" dias atrás"),
                               dbedtData);
        return;
    }
    TFuncaoLocal::CompetenciaDataBloqueada(cdsDistrMedic, DataCarregada, QStringLiteral("DATA"), btnCancelar, true);
}

// ---------------------------------------------------------------- validation of the document

bool TfrmDistribMedic::ProfissionalEhMedico(qint64 codigo)
{
    // Answers whether codigo belongs to a doctor in the strict sense, MEDICO = 1, without the
    // '223' and '225' extension of regraCBO. The two edits serve to tell which table the code
    // comes from.
    const QString med = dbedtCodServ->text().trimmed();
    const QString fora = dbedtCodMedicoFora->text().trimmed();
    // This comes before the test for zero on purpose of order: with no prescriber at all and the
    // option requiring one, even a call with 0 gives the message and reaches Abort, so the callers
    // must be ready for the operation to end here.
    if (med.isEmpty() && fora.isEmpty() && MedicoDistrib == QLatin1String("S")) {
        validacao(QStringLiteral("Selecione um profissional válido"));
        edtCodMedic->clear();
        dbedtCodServ->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    // The callers convert the edits' text directly, and an empty edit becomes 0. Zero therefore
    // stands for "no prescriber in this edit".
    if (codigo == 0) return false;
    // An employee counts as a doctor if at least one active FUNCESP entry has a doctor's CBO;
    // "first 1" stops at the first one found.
    if (!med.isEmpty() && med.toLongLong() == codigo)
        return Conexao()
            ->selectValue(QStringLiteral("select first 1 1 from FUNCESP fe join CBO c on c.CODIGO = fe.CBO "
                                         "where fe.CODFUNC = ? and fe.ATIVO = 'S' and c.MEDICO = 1"),
                          {codigo})
            .isValid();
    // Professionals from outside have a single CBO in their own row, so no FUNCESP entry is
    // involved. A code that stands in neither edit ends in false.
    if (!fora.isEmpty() && fora.toLongLong() == codigo)
        return Conexao()
            ->selectValue(QStringLiteral("select 1 from PROFISSIONAL_FORA_MUNICIPIO p join CBO c on c.CODIGO = p.COD_CBO "
                                         "where p.ID_PROFISSIONAL_FORA_MUNICIPIO = ? and c.MEDICO = 1"),
                          {codigo})
            .isValid();
    return false;
}

bool TfrmDistribMedic::ExisteLancamentoPosterior(const QDate& data)
{
    // An invalid date is an error of the caller, not of the user, hence an exception and not a
    // message. ValidaDistribuicao refuses such a date in its first step, before it can come here.
    if (!data.isValid()) throw std::runtime_error("Data da distribuição informada é inválida!");
    const int almo = cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->AsInteger();
    return TFuncaoLocal::ExisteMovimentoPosteriorItens(QStringLiteral("MED"), almo, data, cdsItens, QStringLiteral("CODMED"));
}

// Runs the checks one after the other and stops at the first that fails, having shown its message.
// Later steps count on the earlier ones: the date is valid when it is compared, and patient,
// warehouse and items are present when they are used.
bool TfrmDistribMedic::ValidaDistribuicao()
{
    TClientDataSet* d = cdsDistrMedic;
    const QDate data = d->FieldByName(QStringLiteral("DATA"))->AsDate();
    // 1.
    if (!data.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a data!"), dbedtData);
        return false;
    }
    // 2.
    if (data < dataSessao().addDays(-DistrAltera)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido alterar Distribuição de mais de ") + QString::number(DistrAltera)
                                   + QStringLiteral(" dias atrás"),
                               dbedtData);
        return false;
    }
    // 3.
    if (TFuncaoLocal::CompetenciaBloqueada(DataCarregada, false)) {
        // The period is judged by DataCarregada, not by the date now in the record, so moving the
        // date forward does not open a dispensing that was loaded from a blocked period.
        TFuncaoGeral::Mensagem(QStringLiteral("Dados de Competência anterior não podem ser alterados"), dbedtData);
        return false;
    }
    // 4.
    const QString tipo = d->FieldByName(QStringLiteral("TPRECEITA"))->AsString().trimmed();
    if (tipo.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de receita em branco!"), cbxTpReceita);
        return false;
    }
    // 5.
    if (d->FieldByName(QStringLiteral("CODPA"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente deve ser informado!"), dbedtCodPac);
        return false;
    }
    // CODPA can be filled while its patient does not exist. The name edit is filled only after a
    // successful lookup in dbedtCodPacExit, so an empty name means an unknown code.
    if (edtNomePac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do paciente inexistente ou não cadastrado!"), dbedtCodPac);
        return false;
    }
    if (d->FieldByName(QStringLiteral("ALMO"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o almoxarifado!"), dbedtCodAlmox);
        return false;
    }
    // 6.
    bool exigeNumero = false;
    // Column 0 of cdsTpReceita holds the type and column 2 the flag that asks for a number. Both
    // sides are trimmed, so padding in a fixed-width column does not prevent a match; a type that
    // is not in the list requires no number.
    for (int r = 0; r < cdsTpReceita->RecordCount(); ++r)
        if (cdsTpReceita->RowValue(r, 0).toString().trimmed() == tipo)
            exigeNumero = cdsTpReceita->RowValue(r, 2).toString().trimmed() == QLatin1String("S");
    if (exigeNumero && d->FieldByName(QStringLiteral("NRRECEITA"))->AsString().trimmed().isEmpty()) {
        dbedtNrReceita->setFocus(Qt::OtherFocusReason);
        TFuncaoGeral::Mensagem(QStringLiteral("Para tipo de receita [") + tipo + QStringLiteral("], tem que preencher a Receita."),
                               dbedtNrReceita);
        return false;
    }
    // 7.
    if (MedicoDistrib == QLatin1String("S") && dbedtCodServ->isEnabled() && dbedtCodMedicoFora->isEnabled()
        && edtNomeServ->text().trimmed().isEmpty() && edtNomeMedicoFora->text().trimmed().isEmpty()) {
        // The names are tested and not the codes, because a name is there only if its code was
        // found and accepted. The test is skipped when either prescriber edit is disabled.
        TFuncaoGeral::Mensagem(QStringLiteral("Informar Médico ou Médico de Fora do Município"), dbedtCodServ);
        return false;
    }
    // 8.
    if (PermiteDistribMIPs == QLatin1String("S")) {
        // One doctor among the two prescribers is enough. The second lookup runs just when the
        // first gave false.
        const bool medico = ProfissionalEhMedico(dbedtCodServ->text().trimmed().toLongLong())
            || ProfissionalEhMedico(dbedtCodMedicoFora->text().trimmed().toLongLong());
        if (!medico) {
            // Without a doctor every item has to be an active MIP medicine. The first one that is
            // not ends the loop with a refusal, so a single such line blocks the whole dispensing.
            for (int r = 0; r < cdsItens->RecordCount(); ++r) {
                const int item = cdsItens->RowValue(r, cdsItens->FieldByName(QStringLiteral("CODMED"))->Index()).toInt();
                const bool mip = Conexao()
                                     ->selectValue(QStringLiteral("select first 1 1 from MEDIC m join ESTMED e on e.COD = m.COD "
                                                                  "where m.COD = ? and m.ATIVO = 1 and m.MIP = 'S'"),
                                                   {item})
                                     .isValid();
                if (!mip) {
                    validacao(QStringLiteral("Servidor informado não pode fazer distribuição, pois não é um profissional "
                                             "médico e algum dos medicamentos listados não é MIP"),
                              TMsgIcon::Warning);
                    dbedtCodServ->setFocus(Qt::OtherFocusReason);
                    return false;
                }
            }
        }
    } else if (cdsProfissional->Active() && !cdsProfissional->IsEmpty()
               && cdsProfissional->FieldByName(QStringLiteral("ISMEDICO"))->AsInteger() == 0) {
        // With MIP dispensing off, the lookup's normal branch accepts doctors alone, so a row with
        // ISMEDICO = 0 comes from the branch that lets the recorded prescriber through. That is
        // tolerated for display but not for saving, and the prescriber is taken out of the record.
        cdsProfissional->Close();
        if (!TFuncaoGeral::EmEdicao(d)) d->Edit();
        d->FieldByName(QStringLiteral("CODPRO"))->Clear();
        d->FieldByName(QStringLiteral("MEDICO"))->Clear();
        edtNomeServ->clear();
        validacao(QStringLiteral("Servidor não é um medico, impossivel fazer a distribuição"));
        return false;
    }
    // 9.
    if (cdsItens->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é possível fazer uma distribuição sem medicamentos!"), edtCodMedic);
        return false;
    }
    // 10.
    if (!ValidaHorus()) return false;
    // 11. Only a new dispensing dated before the session date.
    const bool novo = d->State() == TDataSetState::dsInsert || d->UpdateStatus() == TUpdateStatus::usInserted;
    // The first condition covers a record still being inserted and also one posted locally but not
    // yet applied. Example: with the session on 20 March, a new dispensing dated the 18th is
    // refused if the helper finds a later movement of one of its medicines in the warehouse; one
    // dated the 20th is not tested.
    if (novo && data < dataSessao() && ExisteLancamentoPosterior(data)) {
        Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(),
                         QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                        "lançamentos deste(s) medicamento(s) após a data informada."),
                         mbOK);
        return false;
    }
    return true;
}

// Gathers everything the Hórus integration lacks into one message, so the user can complete it in
// one go instead of meeting one refusal after another. Medicines not marked for Hórus ask for
// nothing.
bool TfrmDistribMedic::ValidaHorus()
{
    // The card number is read from the table and not from edtCNS, so a number added to the
    // registry after the patient was shown is already taken into account.
    const QString cns = texto(Conexao()->selectValue(QStringLiteral("select NSUS from PACIENTES where CODI_PACIENTES = ?"),
                                                     {dbedtCodPac->text().trimmed().toLongLong()}))
                            .trimmed();
    QString linhas;
    bool horus = false, especializado = false;
    for (int r = 0; r < cdsItens->RecordCount(); ++r) {
        const int item = cdsItens->RowValue(r, cdsItens->FieldByName(QStringLiteral("CODMED"))->Index()).toInt();
        const auto m = Conexao()->select(
            QStringLiteral("select ENVIADO_HORUS, TIPO_PRODUTO, CODCATMAT, NOMEABR from MEDIC where COD = ?"), {item});
        // A medicine that is not found or not flagged "S" is passed over. When no item is flagged,
        // horus stays false, linhas stays empty and the dispensing passes.
        if (m.isEmpty() || texto(m[0][0]).trimmed() != QLatin1String("S")) continue;
        horus = true;
        const QString nome = QString::number(item) + QStringLiteral(" - ") + texto(m[0][3]);
        const QString tipoProduto = texto(m[0][1]).trimmed();
        if (tipoProduto.isEmpty())
            linhas += QStringLiteral(" - Informar o tipo de produto do medicamento ") + nome + QStringLiteral("\r\n");
        if (texto(m[0][2]).trimmed().isEmpty())
            linhas += QStringLiteral(" - Informar o CATMAT do medicamento ") + nome + QStringLiteral("\r\n");
        if (tipoProduto == QLatin1String("E")) especializado = true;
    }
    if (horus) {
        // The card belongs to the patient and not to an item, so it is asked for once, after the
        // loop, and placed before the lines of the medicines.
        if (cns.isEmpty()) linhas.prepend(QStringLiteral(" - Informar o cartão SUS do paciente no cadastro de pacientes.\r\n"));
        if (especializado && dbedtCodServ->text().trimmed().isEmpty() && dbedtCodMedicoFora->text().trimmed().isEmpty())
            linhas += QStringLiteral(" - Para distribuir medicamento do tipo especializado, obrigatório informar o médico com "
                                     "CRM e UF do CRM.");
    }
    // The collected text is itself the result: empty means that nothing is missing.
    if (linhas.isEmpty()) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Verificar o preenchimento dos campos abaixo.\r\nEstes campos são necessários para a "
                                          "integração com o Hórus.\r\n\r\n")
                           + linhas);
    return false;
}

// ---------------------------------------------------------------- items

void TfrmDistribMedic::LimpaEntradaItem(bool manterCodigo)
{
    // manterCodigo serves the callers that reset the entry around a code which must stay: the
    // code's own exit handler and the cancelled question about a duplicate.
    if (!manterCodigo) edtCodMedic->clear();
    // The cast is needed because the elements of a braced list in a range-for must all have the
    // same type, and edtDtValidade is declared with another one.
    for (QLineEdit* e : {edtNomeMedic, edtTipoMedic, edtMIP, static_cast<QLineEdit*>(edtDtValidade), edtLote, edtQuant,
                         edtDias, edtEstoque})
        e->clear();
    lblUnidade->setText(QStringLiteral("Unid.Medida"));
    lblClasse->setText(QStringLiteral("Classe"));
    lblUnidade->setStyleSheet(QStringLiteral("color: gray;"));
    lblClasse->setStyleSheet(QStringLiteral("color: gray;"));
    lblQtdLote->hide();
    // The chosen balance must go together with the edits, since edtQuantExit computes the
    // remaining stock from it and would otherwise subtract from the previous lot.
    SaldoLoteEscolhido = 0;
}

namespace {

// Medicines a dispensing may offer: active, with a valid balance in the
// warehouse; %1 adds the MIP restriction.
QString sqlOferecidos(bool somenteMIP)
{
    // The placeholders are, in order, warehouse and earliest accepted expiry date; a caller that
    // appends a condition puts its parameter after these two. "distinct" is needed because a
    // medicine has one ESTMED row per lot.
    return QStringLiteral("select distinct m.COD from MEDIC m join ESTMED e on e.COD = m.COD "
                          "where m.ATIVO = 1 and e.ALMO = ? and e.QT > 0 and e.VALID >= ?")
        + (somenteMIP ? QStringLiteral(" and m.MIP = 'S'") : QString());
}

} // namespace

void TfrmDistribMedic::edtCodMedicExit()
{
    // 1.
    lblQtdLote->hide();
    edtEstoque->clear();
    QString codigo = edtCodMedic->text().trimmed();
    const QString paciente = dbedtCodPac->text().trimmed();
    // 2.
    if (codigo.isEmpty()) {
        // With an empty code the focus normally goes on to the item grid. It is left alone when
        // the user is on the way to the save button, which would lose its click, or when there is
        // no patient yet.
        if (btnGravar->hasFocus() || paciente.isEmpty()) return;
        dbgItens->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 3.
    LimpaEntradaItem(true);
    const int almo = cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->AsInteger();
    const QDate data = cdsDistrMedic->FieldByName(QStringLiteral("DATA"))->AsDate();
    // 5. A bar code.
    if (codigo.size() == 13) {
        // Thirteen characters are treated as a bar code and exchanged for the medicine's own code.
        // This comes before the MIP check because that check and the following queries compare
        // with m.COD. If no active medicine has the bar code, the text is kept as a plain code.
        const QVariant cod = Conexao()->selectValue(
            QStringLiteral("select first 1 COD from MEDIC where CODB = ? and ATIVO = 1"), {codigo});
        if (cod.isValid()) {
            codigo = cod.toString();
            edtCodMedic->setText(codigo);
        }
    }
    // 4.
    if (PermiteDistribMIPs == QLatin1String("S")) {
        const bool semPrescritor = dbedtCodServ->text().trimmed().isEmpty() && dbedtCodMedicoFora->text().trimmed().isEmpty();
        // Anything may be dispensed when a doctor is among the prescribers, or when none is given
        // and MedicoDistrib is "N". In the remaining cases the choice is restricted to MIP. A
        // prescriber accepted by a '223' CBO with MEDICO = 0, for example, is limited to MIP
        // medicines.
        const bool somenteMIP = !(MedicoDistrib == QLatin1String("N") && semPrescritor)
            && !ProfissionalEhMedico(dbedtCodServ->text().trimmed().toLongLong())
            && !ProfissionalEhMedico(dbedtCodMedicoFora->text().trimmed().toLongLong());
        // The same text that feeds the search window, narrowed to one code, so a typed medicine is
        // accepted under the same conditions as a listed one.
        const auto oferecidos = Conexao()->select(sqlOferecidos(somenteMIP) + QStringLiteral(" and m.COD = ?"),
                                                  {almo, data, codigo.toLongLong()});
        if (oferecidos.isEmpty()) {
            LimpaEntradaItem();
            validacao(QStringLiteral("Selecione um medicamento do tipo MIP válido"), TMsgIcon::Warning);
            return;
        }
        edtDtValidade->setFocus(Qt::OtherFocusReason);
    }
    // 6.
    const auto m = Conexao()->select(
        QStringLiteral("select first 1 m.NOMEABR, m.QTMIN, cl.NOME, m.ATIVO, tn.NOME, m.MIP, u.NOME_UNIDADES "
                       "from MEDIC m join ESTMED e on e.COD = m.COD and e.ALMO = ? and e.QT > 0 and e.VALID >= ? "
                       "left join CLASS_MED cl on cl.CODRED = m.CLASSE "
                       "left join TAB_NOME tn on tn.SEQ = m.COD_TIPO_MEDICAMENTO "
                       "left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = m.UMED where m.COD = ?"),
        {almo, dataSessao(), codigo.toLongLong()});
    // The inner join with ESTMED means that a medicine without a valid positive balance in this
    // warehouse gives no row, just like a code that does not exist; one message covers both.
    if (m.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não existe este Medicamento neste Almoxarifado!"), edtCodMedic);
        return;
    }
    // Reached in practice with MIP dispensing off: when it is on, sqlOferecidos has already
    // dropped the inactive medicines.
    if (m[0][3].toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Medicamento está inativo"), edtCodMedic);
        return;
    }
    // 7.
    edtNomeMedic->setText(texto(m[0][0]));
    // More than display: ValidaItem compares this text with "Psicotrópico" to decide whether
    // prescriber and prescription number are compulsory. btnMaisClick likewise takes an empty
    // edtNomeMedic as "no medicine".
    edtTipoMedic->setText(texto(m[0][4]));
    edtMIP->setText(texto(m[0][5]));
    // Without a unit or class the label keeps the neutral caption set by LimpaEntradaItem.
    if (!texto(m[0][6]).isEmpty()) lblUnidade->setText(texto(m[0][6]));
    if (!texto(m[0][2]).isEmpty()) lblClasse->setText(texto(m[0][2]));
    lblUnidade->setStyleSheet(QString());
    lblClasse->setStyleSheet(QString());
    // 8.
    if (paciente.isEmpty()) return;
    if (edtNomeMedic->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do medicamento inválido ou não cadastrado!"), edtCodMedic);
        return;
    }
    // 9.
    if (TFuncaoLocal::PacienteAlergico(paciente, codigo)) {
        // Returns to the code so that another medicine can be entered. ValidaItem repeats the
        // allergy check, because the patient can still be changed between here and "+".
        edtCodMedic->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 10. The last withdrawal of this medicine.
    const auto ultima = Conexao()->select(
        QStringLiteral("select first 1 d.DATA, d2.DIAS from DISTRIB d join DISTRIB2 d2 on d2.CODDISTR = d.COD "
                       "where d.CODPA = ? and d2.CODMED = ? order by d.DATA desc"),
        {paciente.toLongLong(), codigo.toLongLong()});
    if (!ultima.isEmpty()) {
        const int dias = int(ultima[0][0].toDate().daysTo(dataSessao()));
        // The days recorded with that withdrawal take priority. Withdrawn on 1 March for 30 days
        // and asked again on the 20th: 19 is less than 30, so the user is warned; from the 31st on
        // there is no warning. It is a notice and the entry goes on.
        if (!ultima[0][1].isNull()) {
            const int prazo = ultima[0][1].toInt();
            if (dias < prazo)
                TFuncaoGeral::Mensagem(QStringLiteral("O paciente já retirou este medicamento a ") + QString::number(dias)
                                       + QStringLiteral(" dias atrás! Dias de prazo: ") + QString::number(prazo));
        } else if (!RetirMedic.trimmed().isEmpty() && dias < RetirMedic.trimmed().toInt()) {
            // RetirMedic is the general term used when the withdrawal has no days of its own. Left
            // empty, it switches this warning off.
            TFuncaoGeral::Mensagem(dias == 0 ? QStringLiteral("O paciente já retirou este medicamento hoje!")
                                             : QStringLiteral("O paciente já retirou este medicamento a ")
                                                   + QString::number(dias) + QStringLiteral(" dias atrás!"));
        }
    }
    edtDtValidade->setFocus(Qt::OtherFocusReason);
}

void TfrmDistribMedic::spbtnPesqMedicClick()
{
    // The balance is kept per warehouse, so without one there is no list to offer.
    if (cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha o almoxarifado!"));
        edtCodMedic->clear();
        return;
    }
    const int almo = cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->AsInteger();
    const QDate data = cdsDistrMedic->FieldByName(QStringLiteral("DATA"))->AsDate();
    bool somenteMIP = false;
    if (PermiteDistribMIPs == QLatin1String("S")) {
        const bool semPrescritor = dbedtCodServ->text().trimmed().isEmpty() && dbedtCodMedicoFora->text().trimmed().isEmpty();
        // The same rule as in edtCodMedicExit; the two must stay alike, or the search would offer
        // medicines that the exit handler then refuses.
        somenteMIP = !(MedicoDistrib == QLatin1String("N") && semPrescritor)
            && !ProfissionalEhMedico(dbedtCodServ->text().trimmed().toLongLong())
            && !ProfissionalEhMedico(dbedtCodMedicoFora->text().trimmed().toLongLong());
    }
    QString sql = QStringLiteral("select m.COD, cl.CODIGO as ESTRUTURADO, m.NOMEABR, cl.NOME as CLASSE, m.MIP from MEDIC m "
                                 "left join CLASS_MED cl on cl.CODRED = m.CLASSE where m.COD in (")
        + sqlOferecidos(somenteMIP) + QStringLiteral(") order by m.NOMEABR");
    // The search window takes no parameters, so the placeholders are replaced by text. Each call
    // replaces the first "?" still present, therefore the order has to be that of sqlOferecidos:
    // warehouse first, then date.
    sql.replace(sql.indexOf(QLatin1Char('?')), 1, QString::number(almo));
    sql.replace(sql.indexOf(QLatin1Char('?')), 1, TFuncaoGeral::DataSQLValor(data.isValid() ? data : dataSessao()));
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("ESTRUTURADO"), QStringLiteral("Estruturado"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome Abreviado"), QString(), 310);
    pesquisa.AdicionaColuna(QStringLiteral("CLASSE"), QStringLiteral("Classe do Medicamento"), QString(), 120);
    pesquisa.AdicionaColuna(QStringLiteral("MIP"), QStringLiteral("MIP"), QStringLiteral("C"), 30);
    const QString cod = pesquisa.Pesquisa(QStringLiteral("Medicamentos"), QStringLiteral("COD"), QStringLiteral("NOMEABR"), sql,
                                          false);
    if (cod.isEmpty()) return;
    edtCodMedic->setText(cod);
    // Setting the text does not fire the edit's exit, so the handler is called here to load the
    // medicine and run its checks.
    edtCodMedicExit();
    edtDtValidade->setFocus(Qt::OtherFocusReason);
}

namespace {

struct Lote {
    QDate valid;
    QString lote;
    int qt = 0;
};

} // namespace

// Proposes a lot on entering the expiry date: the one that expires first among those with balance,
// valid on the dispensing's date.
void TfrmDistribMedic::edtValidadeEnter()
{
    const QString codigo = edtCodMedic->text().trimmed();
    if (codigo.isEmpty()) {
        edtCodMedic->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A lot already on the line is kept, so returning to this edit does not replace a lot that the
    // user picked in PesquisaLote.
    if (!edtLote->text().isEmpty()) return;
    const QDate data = cdsDistrMedic->FieldByName(QStringLiteral("DATA"))->AsDate();
    const auto lotes = Conexao()->select(
        QStringLiteral("select VALID, LOTE, QT from ESTMED where COD = ? and ALMO = ? and QT > 0 and VALID >= ? order by VALID"),
        {codigo.toLongLong(), cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->AsInteger(),
         data.isValid() ? data : dataSessao()});
    // The number of lots is shown when there is more than one, as a sign that the proposed lot is
    // not the only choice.
    lblQtdLote->setText(QStringLiteral("[") + QString::number(lotes.size()) + QStringLiteral("]"));
    lblQtdLote->setVisible(lotes.size() > 1);
    // With SelecUltimoLote at "S" a lot is filled in just when it is the single one. For two lots,
    // 20 units to 10 May and 50 to 3 August, the label shows [2] and the user chooses; without the
    // option the May lot is taken and the stock shows 20.
    if (lotes.size() != 1 && SelecUltimoLote == QLatin1String("S")) return;
    if (lotes.isEmpty()) {
        edtDtValidade->clear();
        edtLote->clear();
        SaldoLoteEscolhido = 0;
        edtEstoque->setText(QStringLiteral("0"));
    } else {
        edtDtValidade->setText(dataTexto(lotes[0][0].toDate()));
        edtLote->setText(texto(lotes[0][1]));
        SaldoLoteEscolhido = lotes[0][2].toInt();
        edtEstoque->setText(QString::number(SaldoLoteEscolhido));
    }
    edtQuant->setFocus(Qt::OtherFocusReason);
}

void TfrmDistribMedic::edtValidadeExit()
{
    const QString t = edtDtValidade->text();
    // An empty date passes and an invalid one gives only a message, with the focus left where it
    // is. The binding check comes later, when ValidaItem looks for the lot under this date.
    if (!TDateEdit::IsEmptyDate(t) && !TDateEdit::IsValidDate(t)) TFuncaoGeral::Mensagem(QStringLiteral("Data Invalida."));
}

// Lets the user choose among the valid lots of the medicine in this warehouse. Warehouse, medicine
// and available lots are checked first, each with its own message, so the window never opens on an
// empty list.
void TfrmDistribMedic::PesquisaLote()
{
    const QString almo = cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->AsString();
    if (almo.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado não informado"));
        return;
    }
    const QString codigo = edtCodMedic->text().trimmed();
    if (codigo.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("código do medicamento não informado"));
        return;
    }
    const QVariant nome = Conexao()->selectValue(QStringLiteral("select NOMEABR from MEDIC where COD = ?"), {codigo.toLongLong()});
    if (!nome.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não encontrado"));
        return;
    }
    const QDate data = cdsDistrMedic->FieldByName(QStringLiteral("DATA"))->AsDate();
    // The values are written into the text because the window takes no parameters; InteiroSQL and
    // DataSQLValor give them the form SQL expects. DIAS counts from the database's current date,
    // whereas the filter uses the dispensing's date.
    const QString sql =
        QStringLiteral("select LOTE, VALID, (VALID - current_date) as DIAS, QT from ESTMED where COD = %1 and ALMO = %2 "
                       "and QT > 0 and VALID >= %3 order by VALID")
            .arg(TFuncaoGeral::InteiroSQL(codigo), TFuncaoGeral::InteiroSQL(almo),
                 TFuncaoGeral::DataSQLValor(data.isValid() ? data : dataSessao()));
    if (Conexao()->select(sql).isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não disponível para distribuição"));
        return;
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("LOTE"), QStringLiteral("Lote"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("VALID"), QStringLiteral("Validade"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("DIAS"), QStringLiteral("Dias p/ Vencer"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("QT"), QStringLiteral("Quantidade"), QStringLiteral("D"), 70);
    const QString lote = pesquisa.Pesquisa(texto(nome), QStringLiteral("LOTE"), QStringLiteral("LOTE"), sql, false);
    // An empty result means that the window was left without a choice, and the entry stays as it
    // was.
    if (lote.isEmpty() || !pesquisa.cdsPesqGen || pesquisa.cdsPesqGen->IsEmpty()) return;
    // Pesquisa returns the lot's text alone, so expiry and balance are read from the window's
    // dataset, whose current row must be the chosen one. The lot by itself would not do, as the
    // stock is told apart by lot and expiry together.
    edtDtValidade->setText(dataTexto(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("VALID"))->AsDate()));
    edtLote->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("LOTE"))->AsString());
    SaldoLoteEscolhido = pesquisa.cdsPesqGen->FieldByName(QStringLiteral("QT"))->AsInteger();
    edtEstoque->setText(QString::number(SaldoLoteEscolhido));
    edtQuant->setFocus(Qt::OtherFocusReason);
}

void TfrmDistribMedic::edtQuantExit()
{
    const QString t = edtQuant->text().trimmed();
    bool ok = true;
    const int q = t.toInt(&ok);
    // The conversion also fails on an empty text, which is allowed here; q is then 0 and the full
    // balance is shown again. "1,5" or "2.0" are refused, since quantities are whole numbers.
    if (!t.isEmpty() && !ok) {
        TFuncaoGeral::Mensagem(QStringLiteral("Favor digitar a quantidade sem ponto ou vírgula!"), edtQuant);
        return;
    }
    // Shows what would be left of the chosen lot: balance 50 and quantity 12 give 38. The value
    // can go below zero here; the refusal comes from ValidaItem.
    if (!edtCodMedic->text().trimmed().isEmpty()) edtEstoque->setText(QString::number(SaldoLoteEscolhido - q));
    else edtEstoque->clear();
}

void TfrmDistribMedic::edtDiasExit()
{
    const QString d = edtDias->text().trimmed();
    // Empty and "0" both count as "not informed" and receive the general term, provided a medicine
    // or lot is on the line. An empty entry stays empty.
    if ((d.isEmpty() || d == QLatin1String("0"))
        && (!edtLote->text().trimmed().isEmpty() || !edtCodMedic->text().trimmed().isEmpty()))
        edtDias->setText(RetirMedic.trimmed());
}

// Checks the line against the database before it becomes an item. The order matters: the default
// days are set before the expiry check that adds them, and the lot is located before its entry
// date is looked up.
bool TfrmDistribMedic::ValidaItem()
{
    // 1.
    bool ok = true;
    const int quantidade = edtQuant->text().trimmed().toInt(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(QStringLiteral("Favor digitar a quantidade sem ponto ou vírgula!"), edtQuant);
        return false;
    }
    if (quantidade < 1) {
        TFuncaoGeral::Mensagem(QStringLiteral("A quantidade digitada não pode ser Menor ou Igual a Zero ! Favor Corrija a "
                                              "quantidade"),
                               edtQuant);
        edtQuant->clear();
        return false;
    }
    // 2.
    const QString d = edtDias->text().trimmed();
    // Repeated from edtDiasExit because "+" can be reached without passing through the days edit.
    if (d.isEmpty() || d == QLatin1String("0")) edtDias->setText(RetirMedic.trimmed());
    // 3.
    const QString lote = edtLote->text();
    if (lote.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Lote não informado!"), edtLote);
        return false;
    }
    // 4. The balance of the lot on the line.
    const QString codigo = edtCodMedic->text().trimmed();
    const QString almo = cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->AsString();
    const QDate validade = TDateEdit::TextToDate(edtDtValidade->text());
    // The balance is read anew instead of using SaldoLoteEscolhido, since lot and expiry may have
    // been typed by hand and the stock may have moved since the lot was chosen.
    const int saldo = TFuncaoLocal::SaldoLote(QStringLiteral("EstMed"), almo, codigo, lote, dataTexto(validade));
    // -1 means that there is no such combination of medicine, lot, expiry and warehouse. A lot
    // that exists with nothing left gives 0 and is stopped further down as insufficient balance.
    if (saldo == -1) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não localizado para este lote e validade!"), edtLote);
        return false;
    }
    // 5. When the lot came in.
    const QVariantList chave{codigo.toLongLong(), validade, lote, almo.toLongLong()};
    // Three sources are tried in turn, and the next is asked only if the one before has no row:
    // ENTRADAS, then IMPL, then MVESTOQUE. They share chave, so the placeholders must keep its
    // order: medicine, expiry, lot, warehouse. Within a source the earliest date counts.
    QVariant entrada = Conexao()->selectValue(
        QStringLiteral("select first 1 e.DATA from ENTRADAS e join ENTRADAS2 e2 on e2.CODENTR = e.CODI_ENTRADA "
                       "where e2.CODPECA = ? and e2.VALID = ? and e2.LOTE = ? and e.CODI_ALMOXARIFADO = ? order by e.DATA"),
        chave);
    if (!entrada.isValid())
        entrada = Conexao()->selectValue(
            QStringLiteral("select first 1 i.DATA from IMPL i join IMPL2 i2 on i2.CODIMPL = i.COD "
                           "where i2.CODPECA = ? and i2.VALID = ? and i2.LOTE = ? and i.ALMO = ? order by i.DATA"),
            chave);
    if (!entrada.isValid())
        entrada = Conexao()->selectValue(
            QStringLiteral("select first 1 m.DATA from MVESTOQUE m join MVESTOQUE2 m2 on m2.CODMV = m.COD "
                           "where m2.CODPECA = ? and m2.VALID = ? and m2.LOTE = ? and m.ALMO = ? and m.TIPOEST = 1 "
                           "and m.TIPOOP = 1 order by m.DATA"),
            chave);
    if (!entrada.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não encontrado no registro de entradas"), edtCodMedic);
        return false;
    }
    const QDate data = cdsDistrMedic->FieldByName(QStringLiteral("DATA"))->AsDate();
    // A lot cannot be handed out before it came in. A dispensing on the very day of entry is
    // accepted.
    if (data < entrada.toDate()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de entrada do medicamento é posterior a data da distribuição"), edtCodMedic);
        return false;
    }
    // 6.
    if (validade < data.addDays(edtDias->text().trimmed().toInt())) {
        // The lot must last for the whole treatment. Dispensed on 1 March for 30 days, it has to
        // be valid until 31 March at least: the 31st passes, the 30th is refused. Empty days count
        // as 0, which leaves the dispensing date itself as the limit.
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento vencido para esta quantidade de dias !"), edtDtValidade);
        return false;
    }
    // 7.
    if (TFuncaoLocal::PacienteAlergico(dbedtCodPac->text().trimmed(), codigo)) return false;
    // 8.
    if (quantidade > saldo) {
        // The whole balance may be taken: with 10 in the lot, 10 passes and 11 is refused.
        TFuncaoGeral::Mensagem(QStringLiteral("Saldo insuficiente!"), edtQuant);
        return false;
    }
    // 9.
    if (edtTipoMedic->text().trimmed() == QStringLiteral("Psicotrópico")
        && ((edtNomeServ->text().trimmed().isEmpty() && edtNomeMedicoFora->text().trimmed().isEmpty())
            || cdsDistrMedic->FieldByName(QStringLiteral("NRRECEITA"))->AsString().trimmed().isEmpty())) {
        // Two things are required together: a prescriber whose name was found, in either edit, and
        // a prescription number in the record.
        TFuncaoGeral::Mensagem(QStringLiteral("Médico e número da receita obrigatórios para medicamentos psicotrópicos"));
        return false;
    }
    return true;
}

// Adds the line from the entry edits and the header, without checks of its own: ValidaItem must
// have passed. The quantity is a parameter because after a duplicate it can differ from what the
// edit shows.
void TfrmDistribMedic::insereItem(int quantidade)
{
    const QDate validade = TDateEdit::TextToDate(edtDtValidade->text());
    const QString dias = edtDias->text().trimmed();
    cdsItens->Append();
    // Header key and warehouse are copied into each item, so the warehouse has to be settled
    // before the first item goes in.
    cdsItens->SetValue(QStringLiteral("CODDISTR"), cdsDistrMedic->FieldByName(QStringLiteral("COD"))->Value());
    cdsItens->SetValue(QStringLiteral("CODMED"), edtCodMedic->text().trimmed().toInt());
    cdsItens->SetValue(QStringLiteral("NOMEABR"), edtNomeMedic->text());
    cdsItens->SetValue(QStringLiteral("LOTE"), edtLote->text());
    cdsItens->SetValue(QStringLiteral("VALID"), validade);
    cdsItens->SetValue(QStringLiteral("QTD"), quantidade);
    cdsItens->SetValue(QStringLiteral("DIAS"), dias.isEmpty() ? 0 : dias.toInt());
    cdsItens->SetValue(QStringLiteral("EXC"), 0);
    cdsItens->SetValue(QStringLiteral("ALMO"), cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->Value());
    cdsItens->SetValue(QStringLiteral("USU"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    cdsItens->SetValue(QStringLiteral("MIP"), edtMIP->text());
    cdsItens->Post();
}

// Takes the entry through presence checks, ValidaItem and the question about duplicates, and only
// then adds it. Whatever stops it earlier leaves cdsItens unchanged.
void TfrmDistribMedic::btnMaisClick()
{
    // 1.
    if (dbedtCodPac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente deve ser informado"), dbedtCodPac);
        return;
    }
    if (edtNomeMedic->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento deve ser informado"), edtCodMedic);
        return;
    }
    if (edtQuant->text().trimmed().isEmpty() || TDateEdit::IsEmptyDate(edtDtValidade->text())
        || edtLote->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Lote, Validade e Quantidade devem ser informado"), edtCodMedic);
        return;
    }
    // 2.
    if (!ValidaItem()) return;
    int quantidade = edtQuant->text().trimmed().toInt();
    // 3.
    const QString validade = dataTexto(TDateEdit::TextToDate(edtDtValidade->text()));
    if (TFuncaoLocal::ItemLoteJaIncluido(cdsItens, QStringLiteral("CODMED;LOTE;VALID"), edtCodMedic->text().trimmed().toInt(),
                                         edtLote->text(), validade, QStringLiteral("MED"))) {
        // Reading QTD here presumes that ItemLoteJaIncluido left cdsItens on the line it found.
        // removeItem below deletes the current line, so nothing in between may move the dataset.
        const int anterior = cdsItens->FieldByName(QStringLiteral("QTD"))->AsInteger();
        const int resposta = Dialogs::message(
            TMsgIcon::Question, TdmGeral::TituloSistema(),
            QStringLiteral("Medicamento já digitado nesta Distribuição. Quant=") + QString::number(anterior)
                + QStringLiteral("\r\n[Sim] para Somar, [Não] para Sobrepor, [Cancela] para Sair"),
            mbYes | mbNo | mbCancel, mbNo);
        // Cancelling keeps the medicine's code and clears the rest of the entry; the existing line
        // stays as it is.
        if (resposta != mbYes && resposta != mbNo) {
            LimpaEntradaItem(true);
            return;
        }
        // A duplicate is replaced, not altered: the old line goes and a new one is added.
        // removeItem asks for its own confirmation, and if that is denied nothing is added either,
        // so the line is neither lost nor doubled.
        if (!removeItem(true)) return;
        // With 10 on the old line and 5 typed, [Sim] gives a new line of 15 and [Não] one of 5.
        // anterior had to be read before the deletion.
        if (resposta == mbYes) quantidade += anterior;
    }
    // 4.
    insereItem(quantidade);
    LimpaEntradaItem();
    edtCodMedic->setFocus(Qt::OtherFocusReason);
}

// Deletes the current item after confirmation and tells whether it did; btnMaisClick relies on
// that answer. duplicado changes only the wording of the question.
bool TfrmDistribMedic::removeItem(bool duplicado)
{
    if (TFuncaoGeral::NadaParaExcluir(cdsItens)) return false;
    // Items of a dispensing loaded from a blocked period may not be removed, which also stops the
    // replacement of a duplicate.
    if (TFuncaoLocal::CompetenciaBloqueada(DataCarregada, true)) return false;
    const QString pergunta = cdsItens->FieldByName(QStringLiteral("CODMED"))->AsString() + QStringLiteral(" - ")
        + cdsItens->FieldByName(QStringLiteral("NOMEABR"))->AsString() + QStringLiteral("\r\n")
        + (duplicado ? QStringLiteral("Confirmar exclusão de Medicamento Duplicado.")
                     : QStringLiteral("Confirma a exclusão deste Medicamento ?"));
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), pergunta, mbYes | mbNo) != mbYes) return false;
    cdsItens->Delete();
    return true;
}

void TfrmDistribMedic::btnMenosClick() { removeItem(false); }

// ---------------------------------------------------------------- continuous medicines

void TfrmDistribMedic::btnUsoContinuoClick()
{
    // The state of the "+" button serves as the sign that items may still be added, so whatever
    // enables or disables it governs this window as well.
    if (!btnMais->isEnabled()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido inserir medicamentos em distribuições já gravadas."));
        return;
    }
    if (dbedtCodPac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do Paciente não preenchido"), dbedtCodPac);
        return;
    }
    if (cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha o almoxarifado"));
        return;
    }
    // The window lives on the stack and is destroyed when the method ends, so Mostra has to return
    // only after the user is done with it.
    TFrmConsultasMedicamentos janela(this);
    janela.setWindowTitle(QStringLiteral("Consultas de Medicamentos - ") + edtNomePac->text());
    janela.Mostra();
}
