/*
 * Checks procedure lines typed for outpatient billing (BPA): sex and age limits, occupation (CBO),
 * disease (CID), register instrument, the professional's link to the unit and the months closed to
 * changes. ValidaProcedimento chains the single checks and stops at the first refusal, after its
 * message. The queries leave their rows in the shared datasets of dmGeral (SDS1, SDS2, SDS4),
 * where the next query on the same dataset replaces them, so values are copied out or kept on
 * separate datasets. Most reads go through consulta, where a failure looks like an empty result;
 * the check for a closed BPA month catches the error itself and answers locked.
 */
#include "UFuncaoLocalProcedimentos.h"

#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UFuncaoLocalComum.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// These checks take a failed read for "no row".
using namespace FuncaoLocal;

// Trimmed text of a field in the current row. The trim matters because callers compare the result
// with exact values such as "S" or test its length.
QString texto(TClientDataSet* ds, const char* campo)
{
    return ds->FieldByName(QString::fromLatin1(campo))->AsString().trimmed();
}

// A whole number typed as text; 0 when it is not one.
int inteiro(const QString& t)
{
    // " 12 " gives 12 and "-3" gives -3, while "12a", an empty text or a number too large for int
    // gives 0. A caller therefore cannot tell a typed zero from unreadable text.
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Turns an empty or unreadable date into an invalid QDate instead of letting EConvertError out, so
// callers must test isValid() before comparing.
QDate leData(const QString& t)
{
    if (TFuncaoGeral::DataVazia(t)) return QDate();
    try {
        return TFuncaoGeral::TextoParaData(t);
    } catch (const EConvertError&) {
        return QDate();
    }
}

// Completed years from the birth date to the reference day; negative when
// the birth date lies after it.
int anosCompletos(const QDate& nascimento, const QDate& referencia)
{
    // The difference of the years is one too high until the birthday is reached, hence the
    // decrement below. Born 29/02/2000, on 28/02/2023: 23, less 1, plus 1 again by the leap-day
    // rule, gives 23; on 28/02/2024, a leap year, the result stays 23 until the next day.
    int anos = referencia.year() - nascimento.year();
    if (referencia.month() < nascimento.month()
        || (referencia.month() == nascimento.month() && referencia.day() < nascimento.day()))
        --anos;
    // A 29 February birthday is complete on 28 February of other years.
    if (nascimento.month() == 2 && nascimento.day() == 29 && !QDate::isLeapYear(referencia.year())
        && referencia.month() == 2 && referencia.day() == 28)
        ++anos;
    return anos;
}

// Start of the month, used to compare dates by month: a date lies in an earlier month exactly when
// it is before this day.
QDate primeiroDiaDoMes(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// Without the connection module there is no lock, so the pharmacy month checks answer "not
// locked".
bool bloqueioFarmaciaAtivo() { return dmConexao && dmConexao->BloqueiaCompetenciaFarmacia; }

// A lock whose check could not run is reported and counts as locked.
void avisaFalhaBloqueio(const QString& oQue, const DbError& e)
{
    // oQue continues the Portuguese sentence, so it must start like "se a competência...". This
    // only tells the user; the caller itself has to return "locked".
    TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível verificar ") + oQue
                           + QStringLiteral(". A alteração não será permitida.\r\n") + e.message());
}

// The window the edit lies on is the BPA typing by professional.
bool naDigitacaoPorProfissional(QWidget* w)
{
    // Starts at the widget itself and climbs to the top parent; a null widget gives false. Either
    // the object name, in any case, or the exact class name is enough, so an instance under
    // another object name is still found.
    for (; w; w = w->parentWidget()) {
        if (w->objectName().compare(QLatin1String("frmBPAporProfissional"), Qt::CaseInsensitive) == 0
            || QLatin1String(w->metaObject()->className()) == QLatin1String("TfrmBPAporProfissional"))
            return true;
    }
    return false;
}

// 999 in an age limit of the procedure table means no such limit.
constexpr int SemLimiteIdade = 999;

} // namespace

// ---------------------------------------------------------------- the procedure row

bool TFuncaoLocalProcedimentos::ExigeCBO(const QString& procedimento)
{
    // The answer leans to "required": an empty code, an unknown procedure or a failed read gives
    // true, and only a row found with something other than "S" gives false.
    const QString codigo = procedimento.trimmed();
    if (codigo.isEmpty()) return true;
    if (consulta(&TFuncaoGeral::AbreSQL1, QStringLiteral("Select exige_cbo from procednovo where codigo = ?"), {codigo}) == 0)
        return true;
    return texto(dmGeral->SDS1, "EXIGE_CBO") == QLatin1String("S");
}

// Two different answers for "no level": an empty string when the code is empty or has no row, and
// "NAO SE APLICA" when the row exists with a null level. VerificaComplexidade checks nothing in
// either case.
QString TFuncaoLocalProcedimentos::ComplexidadeProcedimento(const QString& procedimento)
{
    const QString codigo = procedimento.trimmed();
    if (codigo.isEmpty()) return QString();
    if (consulta(&TFuncaoGeral::AbreSQL1, QStringLiteral("Select complex from procednovo where codigo = ?"), {codigo}) == 0)
        return QString();
    TField* f = dmGeral->SDS1->FieldByName(QStringLiteral("COMPLEX"));
    return f->IsNull() ? QStringLiteral("NAO SE APLICA") : f->AsString().trimmed();
}

void TFuncaoLocalProcedimentos::ComplexidadesUnidade(int unidade, bool& basica, bool& media, bool& alta)
{
    // Cleared first so that an invalid unit, a missing row or a failed read leaves all three
    // false, meaning that the unit attends no level.
    basica = media = alta = false;
    if (unidade <= 0) return;
    if (consulta(&TFuncaoGeral::AbreSQL1,
                 QStringLiteral("Select complex_atencao_basica, complex_media, complex_alta from ups where cod = ?"),
                 {unidade})
        == 0)
        return;
    TClientDataSet* ds = dmGeral->SDS1;
    basica = texto(ds, "COMPLEX_ATENCAO_BASICA") == QLatin1String("S");
    media = texto(ds, "COMPLEX_MEDIA") == QLatin1String("S");
    alta = texto(ds, "COMPLEX_ALTA") == QLatin1String("S");
}

// Only warns: there is no result, so the caller goes on after the message. For a unit without a
// row the three levels are false, and a procedure of any of the three levels compared below gives
// the warning.
void TFuncaoLocalProcedimentos::VerificaComplexidade(int unidade, const QString& procedimento)
{
    if (flag("Complex_Unid_Proced") == QLatin1String("N")) return;
    bool basica, media, alta;
    // Both calls load SDS1. The unit's levels are already in the local booleans when the second
    // query replaces its row.
    ComplexidadesUnidade(unidade, basica, media, alta);
    const QString complexidade = ComplexidadeProcedimento(procedimento);
    if (complexidade.isEmpty() || complexidade == QLatin1String("NAO SE APLICA")) return;
    const bool naoAtende = (complexidade == QLatin1String("AB - ATENCAO BASICA") && !basica)
        || (complexidade == QLatin1String("MC - MEDIA COMPLEXIDADE") && !media)
        || (complexidade == QLatin1String("AC - ALTA COMPLEXIDADE") && !alta);
    if (naoAtende)
        TFuncaoGeral::Mensagem(QStringLiteral("Este procedimento é de complexidade %1 e a unidade %2 não atende esta complexidade.")
                                   .arg(complexidade)
                                   .arg(unidade));
}

// ---------------------------------------------------------------- one procedure line

bool TFuncaoLocalProcedimentos::ValidaIdadeSexoProcedimento(const QString& procedimento, const QString& idade,
                                                            const QString& sexo, QLineEdit* edtIdade)
{
    const QString codigo = procedimento.trimmed();
    // 1.
    const int anos = inteiro(idade);
    if (anos < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo com idade negativa."));
        return true;
    }
    // 2.
    QString sexoProc, validaIdade;
    // These defaults stay when the procedure has no row: the empty sex and age flag then match no
    // rule below and the line is accepted.
    int minima = 0, maxima = 0;
    // exige_cid is not used here, but ValidaProcedimento reads it from SDS1 right after this call.
    // Taking it out of the select, or running another query on SDS1 before returning, would break
    // that caller.
    if (consulta(&TFuncaoGeral::AbreSQL1,
                 QStringLiteral("Select idade_min, idade_max, valida_idade, exige_cbo, exige_cid, Sexo from procednovo where codigo = ?"),
                 {codigo})
        > 0) {
        TClientDataSet* ds = dmGeral->SDS1;
        sexoProc = texto(ds, "SEXO").toUpper();
        validaIdade = texto(ds, "VALIDA_IDADE");
        minima = ds->FieldByName(QStringLiteral("IDADE_MIN"))->AsInteger();
        maxima = ds->FieldByName(QStringLiteral("IDADE_MAX"))->AsInteger();
    }
    // 3.
    const QString sexoPac = sexo.trimmed().toUpper();
    // Sex is compared only when the patient's is filled in, the procedure is limited to F or M and
    // the flag is "S". A procedure with any other value accepts both.
    if (!sexoPac.isEmpty() && (sexoProc == QLatin1String("F") || sexoProc == QLatin1String("M"))
        && flag("BPA_Valida_Sexo") == QLatin1String("S") && sexoPac != sexoProc) {
        TFuncaoGeral::Mensagem(QStringLiteral("Procedimento [") + codigo
                               + QStringLiteral("] aceito somente para paciente do sexo ")
                               + (sexoProc == QLatin1String("F") ? QStringLiteral("Feminino") : QStringLiteral("Masculino")));
        return false;
    }
    // 4.
    if (flag("BPA_Valida_Idade") == QLatin1String("N") && validaIdade == QLatin1String("N")) {
        // The typed age is replaced by 0 because neither the configuration nor the procedure asks
        // for it. The typing by professional keeps what was typed, and ValidaProcedimento passes
        // no edit, so nothing changes there.
        if (edtIdade && !naDigitacaoPorProfissional(edtIdade)) edtIdade->setText(QStringLiteral("0"));
        return true;
    }
    // 5.
    if (validaIdade != QLatin1String("S")) return true;
    // 6.
    const bool abaixo = minima != SemLimiteIdade && anos < minima;
    // Both limits are inclusive: with 12 and 49, the ages 12 and 49 pass while 11 and 50 are
    // refused. Each limit is switched off on its own, so 12 and 999 accepts anyone from 12 up.
    const bool acima = maxima != SemLimiteIdade && anos > maxima;
    if (abaixo || acima) {
        TFuncaoGeral::Mensagem(QStringLiteral("Procedimento [") + codigo
                               + QStringLiteral("] aceito somente para paciente entre \r\n") + QString::number(minima)
                               + QStringLiteral(" e ") + QString::number(maxima)
                               + QStringLiteral(" anos de idade. Este paciente tem ") + QString::number(anos)
                               + QStringLiteral("."));
        return false;
    }
    return true;
}

// Can give two messages in one call: a failed crossing only marks the result, and the
// professional's own occupations are still checked, so the user sees both problems at once.
bool TFuncaoLocalProcedimentos::ValidaCBOProcedimento(const QString& cbo, const QString& procedimento,
                                                      const QString& profissional, bool verificaProfissional)
{
    // SDS2: the procedure row stays in SDS1 for the caller.
    const QString codigo = procedimento.trimmed();
    const QString ocupacao = cbo.trimmed();
    bool resultado = true;
    // 1.
    if (flag("CruzaBPA_CBO") == QLatin1String("N")) {
        // An active procedure with no linked occupation is open to every CBO. This return also
        // passes over the professional check below. An inactive one goes on to the crossing query,
        // which finds no row and refuses it.
        if (consulta(&TFuncaoGeral::AbreSQL2,
                     QStringLiteral("Select p.ativo, (select count(*) from procednovo_cbo c where c.proced_cod = p.codigo) as qtd "
                                    "from procednovo p where p.codigo = ?"),
                     {codigo})
                > 0
            && texto(dmGeral->SDS2, "ATIVO") == QLatin1String("S")
            && dmGeral->SDS2->FieldByName(QStringLiteral("QTD"))->AsInteger() == 0)
            return true;
        // From here the exact pair of procedure and occupation must exist. A failed read counts as
        // no pair, so it refuses the line.
        if (consulta(&TFuncaoGeral::AbreSQL2,
                     QStringLiteral("Select proced_cod from procednovo_cbo where proced_cod = ? and cod_cbo = ?"),
                     {codigo, ocupacao})
            == 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Cruzamento de CBO e Procedimento não encontrado"));
            resultado = false;
        }
    }
    // 2.
    if (verificaProfissional
        && consulta(&TFuncaoGeral::AbreSQL2, QStringLiteral("Select cbo from funcesp where codfunc = ? and cbo = ?"),
                    {profissional.trimmed(), ocupacao})
            == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este C.B.O. não pertence a este funcionário."));
        resultado = false;
    }
    return resultado;
}

// A filled CID must be linked to the procedure, whether or not the procedure demands one. An empty
// CID is refused only when exigeCid is "S"; the caller supplies that value, since no query here
// reads it.
bool TFuncaoLocalProcedimentos::ValidaCIDProcedimento(const QString& cid, const QString& procedimento,
                                                      const QString& exigeCid)
{
    if (flag("CruzaBPA_CID") == QLatin1String("S")) return true;
    const QString codigo = procedimento.trimmed();
    const QString doenca = cid.trimmed();
    if (!doenca.isEmpty()) {
        if (consulta(&TFuncaoGeral::AbreSQL2,
                     QStringLiteral("Select proced_cod from procednovo_cid where proced_cod = ? and cod_cid = ?"),
                     {codigo, doenca})
            == 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Cruzamento de CID e Procedimento não encontrado"));
            return false;
        }
        return true;
    }
    if (exigeCid.trimmed() == QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de CID exigido para Procedimento ") + codigo);
        return false;
    }
    return true;
}

// The order of the steps matters: the age and sex check loads the procedure row that the CID check
// depends on, and the register instruments decide whether the professional's and patient's
// registration data are looked at. A false result comes after a message from this method or from
// the check that refused.
bool TFuncaoLocalProcedimentos::ValidaProcedimento(const QString& paciente, const QString& nascimento,
                                                   const QString& sexo, const QString& profissional,
                                                   const QString& dataAtendimento, const QString& procedimento,
                                                   const QString& cbo, const QString& cid)
{
    const QString codigo = procedimento.trimmed();
    // 1.
    if (TFuncaoGeral::DataVazia(nascimento)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente sem data de nascimento cadastrada"));
        return false;
    }
    // An empty date was told apart above, so an invalid result here means text that is not a date,
    // and the message can show it.
    const QDate nasc = leData(nascimento);
    if (!nasc.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de nascimento do paciente inválida: ") + nascimento);
        return false;
    }
    // 2. Completed years on the server's date.
    const int idade = anosCompletos(nasc, TFuncaoGeral::DataHoraServidor().date());
    // The refusal has to happen here: ValidaIdadeSexoProcedimento tells of a negative age but
    // returns true.
    if (idade < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente com idade negativa, por favor ajuste no cadastro de pacientes"));
        return false;
    }
    // 3.
    if (!ValidaIdadeSexoProcedimento(codigo, QString::number(idade), sexo, nullptr)) return false;
    // SDS1 still holds the row loaded by the age and sex check. The tests for an open dataset and
    // for rows cover a read that failed or found nothing; the CID then counts as not demanded.
    TClientDataSet* sds1 = dmGeral->SDS1;
    const QString exigeCid = sds1->Active() && sds1->RecordCount() > 0 ? texto(sds1, "EXIGE_CID") : QString();
    // 4.
    if (!ValidaCBOProcedimento(cbo, codigo, profissional, true)) return false;
    if (!ValidaCIDProcedimento(cid, codigo, exigeCid)) return false;
    // 5. The rows in order of validity: the last one read is the newest.
    QString sql = QStringLiteral("Select Registro, Inic_Valid from procedregistro where procednovo = ?");
    // With the flag at "N" only these four register instruments count, so a procedure that has
    // none but others is refused below as having no instrument.
    if (flag("Registros_APAC_AIH") == QLatin1String("N")) sql += QStringLiteral(" and cast(Registro as integer) in (1,2,8,9) ");
    sql += QStringLiteral(" order by Inic_Valid");
    if (consulta(&TFuncaoGeral::AbreSQL2, sql, {codigo}) == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Instrumento de Registro não encontrado para este Procedimento"));
        return false;
    }
    // Register 1 sets consolidado and register 2 sets individual. A procedure with 1 and without 2
    // is accepted right after the loop, with no look at the CNS, sex or city; one with both, or
    // with neither, goes on.
    bool consolidado = false, individual = false;
    QDate inicioValidade;
    TClientDataSet* reg = dmGeral->SDS2;
    for (reg->First(); !reg->Eof(); reg->Next()) {
        const int r = inteiro(texto(reg, "REGISTRO"));
        if (r == 1) consolidado = true;
        if (r == 2) individual = true;
        // Overwritten by each row, so after the loop it holds the start of the last one. This
        // relies on the "order by" of the query.
        inicioValidade = reg->FieldByName(QStringLiteral("INIC_VALID"))->AsDate();
    }
    // 6.
    if (consolidado && !individual) return true;
    // 7.
    const QDate atendimento = leData(dataAtendimento);
    // The attendance is taken back to the first of its month. For 20/05/2024 that is 01/05/2024: a
    // start of validity on 01/05/2024 accepts the line here, while one on 01/04/2024 goes on to
    // the registration checks. If either date is invalid, the checks also go on.
    if (atendimento.isValid() && inicioValidade.isValid() && primeiroDiaDoMes(atendimento) <= inicioValidade)
        return true;
    // 8.
    if (flag("CNS_Obrigatorio") == QLatin1String("S")) {
        QString cns;
        if (consulta(&TFuncaoGeral::AbreSQL4, QStringLiteral("Select cns from funcionarios where cod = ?"),
                     {profissional.trimmed()})
            > 0)
            cns = texto(dmGeral->SDS4, "CNS");
        // Only the length is tested. A professional without a row, or a failed read, leaves the
        // text empty and is refused with the same message.
        if (cns.size() < 15) {
            TFuncaoGeral::Mensagem(QStringLiteral("CNS do Profissional não preenchido"));
            return false;
        }
    }
    // 9.
    QString nsus, sexoPac, cidade;
    // Replaces the professional's row in SDS4, whose CNS was already copied. When the patient has
    // no row, the three texts stay empty and the refusal comes as a missing sex.
    if (consulta(&TFuncaoGeral::AbreSQL4,
                 QStringLiteral("Select nsus, sexo_pacientes, codi_cidades, raca from pacientes where codi_pacientes = ?"),
                 {paciente.trimmed()})
        > 0) {
        TClientDataSet* ds = dmGeral->SDS4;
        nsus = texto(ds, "NSUS");
        sexoPac = texto(ds, "SEXO_PACIENTES");
        cidade = texto(ds, "CODI_CIDADES");
    }
    if (sexoPac.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sexo do paciente não informado"));
        return false;
    }
    // A city code shorter than 6 characters counts as not filled in.
    if (cidade.size() < 6) {
        TFuncaoGeral::Mensagem(QStringLiteral("Município do paciente não preenchido"));
        return false;
    }
    if (nascimento.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de nascimento do paciente não preenchida"));
        return false;
    }
    // 10.
    return TFuncaoLocal::ValidaCNS(nsus, paciente.trimmed(), true, true);
}

// ---------------------------------------------------------------- SQL pieces

QString TFuncaoLocalProcedimentos::SQLInstrumentoRegistro(const QString& colunaProcedimento, bool juncaoInterna,
                                                          bool individual)
{
    // Builds a join to append after the from clause of a larger query; the alias rg becomes
    // available there. Without the flag, individual = true asks for register 2 and false for
    // register 1. With it, the lists also take 3, 4, 8 and 9, so a procedure with registers 2 and
    // 3 comes out in two rows.
    const bool apacAih = flag("Registros_APAC_AIH") == QLatin1String("S");
    QString s = juncaoInterna ? QStringLiteral(" inner") : QStringLiteral(" left");
    if (!apacAih) s += QLatin1Char(' ');
    // The register condition belongs to the join and not to a where: with the left join, a
    // procedure without a matching register keeps its row, with the rg columns null. The column
    // name goes into the SQL as given.
    s += QStringLiteral(" join procedregistro rg on rg.procednovo = ") + colunaProcedimento;
    if (!apacAih)
        s += QStringLiteral(" and cast(rg.Registro as integer) = ") + (individual ? QStringLiteral(" 2 ") : QStringLiteral(" 1 "));
    else
        s += QStringLiteral(" and cast(rg.Registro as integer) in ")
            + (individual ? QStringLiteral("(2,3,4,8,9) ") : QStringLiteral("(1,3,4,8,9) "));
    return s;
}

QString TFuncaoLocalProcedimentos::SQLFiltroCBO(const QString& cbo)
{
    // An empty result means no restriction, so the caller can append it in either case.
    if (flag("CruzaBPA_CBO") != QLatin1String("N")) return QString();
    const QString ocupacao = cbo.trimmed();
    // The message does not stop the method: the condition is still returned, built with the empty
    // occupation.
    if (ocupacao.isEmpty()) TFuncaoGeral::Mensagem(QStringLiteral("Informe primeiro o código do C.B.O."));
    // The enclosing query must name the procedure table p. As in ValidaCBOProcedimento, a
    // procedure with no linked occupation passes for any CBO, and one with links passes only when
    // the given CBO is among them.
    return QStringLiteral(" and (not exists (select 1 from procednovo_cbo pc where pc.proced_cod = p.codigo)"
                          " or exists (select 1 from procednovo_cbo pc where pc.proced_cod = p.codigo and pc.cod_cbo = ")
        + TFuncaoGeral::TextoSQL(ocupacao) + QStringLiteral(")) ");
}

// ---------------------------------------------------------------- the professional

bool TFuncaoLocalProcedimentos::ValidaProfissional(QLineEdit* edtCodigo, QLineEdit* edtNome, QLineEdit* edtCBO,
                                                   const QString& unidadesPermitidas, const QString& unidade,
                                                   bool verificaListaUsuario)
{
    // The edits may be null: a missing code counts as empty, and a missing name or CBO edit is
    // simply not filled.
    const QString codigo = edtCodigo ? edtCodigo->text().trimmed() : QString();
    const QString unid = unidade.trimmed();
    // 1.
    const QString profissionais = dmConexao ? dmConexao->ProfissionaisPermitidos : QString();
    // An empty list of permitted professionals means no restriction. This test comes before the
    // query, so a refusal here leaves the name and CBO edits untouched.
    if (verificaListaUsuario && !profissionais.trimmed().isEmpty() && !TFuncaoGeral::EstaNaLista(codigo, profissionais)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional não autorizado no cadastro de usuários"), edtCodigo);
        return false;
    }
    // 2.
    const int linhas = consulta(&TFuncaoGeral::AbreSQL1,
                                QStringLiteral("Select distinct m.nome, m.Ativo as AtivoMed, e.Ativo as AtivoEsp, e.unid, e.cbo "
                                               " from funcesp e  inner join funcionarios m on m.cod = e.codfunc"
                                               " where e.codfunc = ? and e.unid = ?"),
                                {codigo, unid});
    // Also reached when the read fails. The name shown is the one already in the edit, since there
    // is no row to take it from.
    if (linhas == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional ") + (edtNome ? edtNome->text() : QString())
                               + QStringLiteral(" não pertence a esta unidade"));
        return false;
    }
    // 3.
    TClientDataSet* ds = dmGeral->SDS1;
    ds->First();
    const QString nome = ds->FieldByName(QStringLiteral("NOME"))->AsString();
    // The edits are filled before the remaining refusals, so they hold the found professional even
    // when the result is false. With several occupations in the unit, the CBO comes from the first
    // row.
    if (edtNome) edtNome->setText(nome);
    if (edtCBO) edtCBO->setText(texto(ds, "CBO"));
    // 4.
    if (texto(ds, "ATIVOMED") == QLatin1String("N") || texto(ds, "ATIVOESP") == QLatin1String("N")) {
        // A value of "N" in either place refuses: the professional's own record or the link to the
        // unit.
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional ou Atividade inativo. Não aceita digitação"), edtCodigo);
        return false;
    }
    // 5.
    bool permitida = false, vinculada = false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString u = texto(ds, "UNID");
        if (TFuncaoGeral::EstaNaLista(u, unidadesPermitidas)) permitida = true;
        if (u == unid) vinculada = true;
    }
    if (!permitida) {
        TFuncaoGeral::Mensagem(QStringLiteral("Usuário tem permissão para digitar apenas para UPS ") + unidadesPermitidas,
                               edtCodigo);
        return false;
    }
    if (!vinculada) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional ") + nome + QStringLiteral("\r\nNão está vinculado(a) a UPS ") + unid,
                               edtCodigo);
        return false;
    }
    // 6.
    return true;
}

// ---------------------------------------------------------------- competence locks

bool TFuncaoLocalProcedimentos::CompetenciaDataBloqueada(TClientDataSet* dataSet, const QString& data,
                                                         const QString& campoData, QAbstractButton* botao,
                                                         bool mostraMensagem)
{
    // An empty typed date ends the check before the stored one is looked at, so it never locks.
    if (TFuncaoGeral::DataVazia(data) || !dataSet || !bloqueioFarmaciaAtivo()) return false;
    // Only a record being edited or inserted can be locked; a dataset that is just being browsed
    // gives false without a message or a click.
    if (dataSet->State() != TDataSetState::dsEdit && dataSet->State() != TDataSetState::dsInsert) return false;
    // The session's day (the login day) decides, as it decides the date a new
    // document proposes: a clerk working past midnight keeps the login month.
    const QDate inicioMes = primeiroDiaDoMes(TFuncaoGeral::DataSessao());
    const QDate digitada = leData(data);
    // An empty stored date counts as a date before the month.
    const QDate gravada = dataSet->FieldByName(campoData)->AsDate();
    // Both dates must be in the session's month or later. With the session on 05/06/2024, typing
    // 31/05/2024 locks, and so does typing 03/06/2024 over a stored 10/05/2024, which keeps a
    // document from being moved out of a past month. An unreadable typed date does not lock by
    // itself, but the stored one still can.
    const bool bloqueada = (digitada.isValid() && digitada < inicioMes) || !gravada.isValid() || gravada < inicioMes;
    if (bloqueada && mostraMensagem) TFuncaoGeral::Mensagem(QStringLiteral("Competência do Campo DATA não pode ser modificada"));
    // click() runs the directly connected handlers before this method returns, so the dataset may
    // have changed state by the time the caller sees true.
    if (bloqueada && botao) botao->click();
    return bloqueada;
}

// Looks only at the given date, with no dataset or stored value. With the session on 05/06/2024,
// 31/05/2024 is locked and 01/06/2024 is not; empty or unreadable text is not locked.
bool TFuncaoLocalProcedimentos::CompetenciaBloqueada(const QString& data, bool mostraMensagem)
{
    if (TFuncaoGeral::DataVazia(data) || !bloqueioFarmaciaAtivo()) return false;
    const QDate d = leData(data);
    if (!d.isValid()) return false;
    if (d >= primeiroDiaDoMes(TFuncaoGeral::DataSessao())) return false;   // the session's month, as above
    if (mostraMensagem) TFuncaoGeral::Mensagem(QStringLiteral("Dados de Competência anterior não podem ser alterados"));
    return true;
}

bool TFuncaoLocalProcedimentos::CompetenciaBPAEncerrada(const QString& unidade, const QString& competencia,
                                                        bool mostraMensagem)
{
    // Calls AbreSQL2 directly and not through consulta, which would turn a failed read into "no
    // row" and so into an open month.
    int linhas;
    try {
        linhas = TFuncaoGeral::AbreSQL2(QStringLiteral("Select Proced from BpaNovo where Exc > 2 and Unid = ? and Comp = ?"),
                                        {unidade.trimmed(), competencia.trimmed()});
    } catch (const DbError& e) {
        // This message appears even with mostraMensagem false, because the user could not
        // otherwise know why the change was refused.
        avisaFalhaBloqueio(QStringLiteral("se a competência do BPA está encerrada"), e);
        return true;
    }
    // One row with Exc above 2 for the unit and month is enough to close it.
    if (linhas == 0) return false;
    if (mostraMensagem) TFuncaoGeral::Mensagem(QStringLiteral("Competência do BPA encerrada. Verificar na Gerência."));
    return true;
}
