/*
 * Holds the rules behind holidays, schedule slots, patient warnings, warehouse permissions, label
 * texts and the receipt printer port. Queries go through AbreSQL1, AbreSQL3 or AbreSQL4 and leave
 * their rows in the shared datasets SDS1, SDS3 and SDS4, so a value must be taken before the next
 * query on the same dataset. consulta turns a failed read into no rows; the holiday and allergy
 * checks call AbreSQL1 directly and handle the failure themselves. Parameters read with flag
 * default to F, so a test for N leaves a check on until it is switched off, and a test for S needs
 * it switched on.
 */
#include "UFuncaoLocalDiversos.h"

#include "DataSet.h"
#include "ReceiptPrinter.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocalComum.h"
#include "UPesq_Generica.h"
#include "UTexto.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>

namespace {

// These helpers take a failed read for "no row", unless they say otherwise.
using namespace FuncaoLocal;

QString texto(TClientDataSet* ds, const QString& campo) { return ds->FieldByName(campo)->AsString().trimmed(); }

// An empty or unreadable date comes back as an invalid QDate, so callers test isValid and need not
// catch EConvertError.
QDate leData(const QString& t)
{
    if (TFuncaoGeral::DataVazia(t)) return QDate();
    try {
        return TFuncaoGeral::TextoParaData(t);
    } catch (const EConvertError&) {
        return QDate();
    }
}

// A number typed in the program's format ("1,75") or with a point ("1.75");
// 0 when it is not one.
double numero(const QString& t)
{
    // 1.234,50 loses its points and then has the comma replaced, giving 1234.50; in the other
    // order the decimal point would be removed too. Without a comma the point is taken as decimal,
    // so 1.750 is read as 1.75.
    QString s = t.trimmed();
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : 0.0;
}

// A holiday falls on the date when its day and month are the date's and its
// year is empty or the date's. No date is built in SQL, so a holiday on 29/02
// never breaks the test of another year.
const char* const kCondicaoFeriado = " f.dia = ? and f.mes = ? and (f.ano is null or f.ano = ?)";

// The order must match the three question marks of kCondicaoFeriado: day, month, year.
QVariantList parametrosFeriado(const QDate& d) { return {d.day(), d.month(), d.year()}; }

// Card number checks of both kinds, whatever the first digit.
bool cnsDefinitivo(const QString& n)
{
    // The text must already be 15 digits, since nothing is checked here. With a sum of 25 the
    // remainder is 3, the check digit 8, and the number must end in 0008. When the digit would be
    // 10, the filler 001 adds 1 times weight 2, hence soma + 2, and the digit becomes 8.
    int soma = 0;
    for (int i = 0; i < 11; ++i) soma += (n.at(i).unicode() - '0') * (15 - i);
    const int resto = soma % 11;
    int dv = resto == 0 ? 0 : 11 - resto;
    QString esperado = n.left(11);
    if (dv == 10) {
        dv = 11 - (soma + 2) % 11;
        esperado += QStringLiteral("001");
    } else {
        esperado += QStringLiteral("000");
    }
    return n == esperado + QString::number(dv);
}

bool cnsProvisorio(const QString& n)
{
    // A text of zeros sums to 0 and passes, in cnsDefinitivo as well, so ValidaCNS has to refuse
    // 15 zeros before calling either one.
    int soma = 0;
    for (int i = 0; i < 15; ++i) soma += (n.at(i).unicode() - '0') * (15 - i);
    return soma % 11 == 0;
}

bool mesmoMunicipio(const QString& a, const QString& b)
{
    // Codes compare as numbers when both are numbers, so 0123 equals 123. Otherwise the trimmed
    // texts decide, and two empty ones are equal.
    bool okA = false, okB = false;
    const qint64 na = a.trimmed().toLongLong(&okA), nb = b.trimmed().toLongLong(&okB);
    if (okA && okB) return na == nb;
    return a.trimmed() == b.trimmed();
}

QString almoxarifadosDoUsuario() { return dmConexao ? dmConexao->AlmoxarifadosPermitidos : QString(); }

} // namespace

// ---------------------------------------------------------------- holidays

bool TFuncaoLocalDiversos::EhFeriado(const QDate& data)
{
    // The query goes straight to AbreSQL1, because consulta would turn a failed read into 0 rows,
    // that is, into no holiday.
    if (!data.isValid()) return false;
    try {
        return TFuncaoGeral::AbreSQL1(QStringLiteral("select cod from feriados f where") + QLatin1String(kCondicaoFeriado),
                                      parametrosFeriado(data))
            > 0;
    } catch (const DbError& e) {
        // Never "no holiday" when the table could not be read.
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível verificar se ") + TFuncaoGeral::FormataData(data)
                               + QStringLiteral(" é feriado; a data será tratada como feriado.\r\n") + e.message());
        return true;
    }
}

QString TFuncaoLocalDiversos::DescricaoFeriado(const QDate& data)
{
    // LIST joins the descriptions of the matching holidays into one text. As an aggregate without
    // GROUP BY it returns a row even when nothing matches, so the row count does not tell whether
    // the date is a holiday; EhFeriado does that.
    if (!data.isValid()) return QString();
    try {
        if (TFuncaoGeral::AbreSQL1(QStringLiteral("select list(descricao) descricao from feriados f where")
                                       + QLatin1String(kCondicaoFeriado),
                                   parametrosFeriado(data))
            == 0)
            return QString();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível ler os feriados de ") + TFuncaoGeral::FormataData(data)
                               + QStringLiteral(".\r\n") + e.message());
        return QString();
    }
    return dmGeral->SDS1->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
}

// ---------------------------------------------------------------- schedule slots

int TFuncaoLocalDiversos::QuantidadeAgenda(const QString& unidade, const QString& especialidade,
                                           const QString& profissional, const QString& data)
{
    // Three steps lead to the answer: the newest started schedule of an active professional, then
    // an exception that covers the day, then the sum of the active hours of that day. An exception
    // wins over those hours, even when its QTDDIA is 0. Without a readable date or a schedule the
    // answer is 0.
    const QDate dia = leData(data);
    if (!dia.isValid()) return 0;
    TClientDataSet* ds = dmGeral->SDS1;
    // 1. The newest schedule that has started on that day.
    if (consulta(&TFuncaoGeral::AbreSQL1,
                 QStringLiteral("Select gh.cod from grade_horario gh inner join funcionarios md on md.cod = gh.med "
                                "where md.ativo = 'S' and gh.inicio <= ? and gh.unid = ? and gh.esp = ? and gh.med = ? "
                                "order by gh.inicio desc, gh.cod desc"),
                 {dia, unidade.trimmed(), especialidade.trimmed(), profissional.trimmed()})
        == 0)
        return 0;
    // Copied now, because the next AbreSQL1 call replaces the row in SDS1.
    const int grade = ds->FieldByName(QStringLiteral("COD"))->AsInteger();
    // 2.
    if (consulta(&TFuncaoGeral::AbreSQL1,
                 QStringLiteral("Select qtddia from func_excessao where grade_cod = ? and ? between dtinic and dtterm"),
                 {grade, dia})
        > 0)
        return ds->FieldByName(QStringLiteral("QTDDIA"))->AsInteger();
    // 3.
    QString sql = QStringLiteral("Select sum(fh.quant) as quant from funchora fh  where fh.comp = ? and fh.dia = ?");
    QVariantList params{grade, TFuncaoGeral::DiaSemana(dia, true, false)};
    // The date window of the rows counts only with Inicio_Escala on S. The clause and its
    // parameter are added together, since values bind to the question marks by position. A row
    // without dtterm has no end, thanks to the far-off date in Coalesce.
    if (flag("Inicio_Escala") == QLatin1String("S")) {
        sql += QStringLiteral(" and ? between fh.dtinicio and  Coalesce(fh.dtterm, Cast('31.12.2222' as date))");
        params << dia;
    }
    sql += QStringLiteral(" and fh.ativo = 1");
    // SUM returns one row even with nothing to add, so 0 rows here means that the read failed.
    if (consulta(&TFuncaoGeral::AbreSQL1, sql, params) == 0) return 0;
    return ds->FieldByName(QStringLiteral("QUANT"))->AsInteger();
}

// ---------------------------------------------------------------- patient warnings

bool TFuncaoLocalDiversos::VerificaVacinaAtrasada(const QString& paciente, const QString& nascimento,
                                                  bool valorAtrasada)
{
    // valorAtrasada is what the caller gets when a dose is overdue; the other ways out return
    // false. Passing false therefore gives a warning that the result does not reveal.
    if (TFuncaoGeral::DataVazia(nascimento)) return false;
    if (flag("Vacina_Atrasada") == QLatin1String("N")) return false;
    const QDate nasc = leData(nascimento);
    if (!nasc.isValid()) return false;
    // The list is copied first: the dose queries reuse the scratch datasets.
    QVector<QPair<QString, QString>> vacinas;
    if (consulta(&TFuncaoGeral::AbreSQL3, QStringLiteral("Select Cod, NomeAbr from Medic where vacina = 1"), {}) == 0)
        return false;
    TClientDataSet* lista = dmGeral->SDS3;
    for (lista->First(); !lista->Eof(); lista->Next())
        vacinas.append({texto(lista, QStringLiteral("COD")), lista->FieldByName(QStringLiteral("NOMEABR"))->AsString()});
    const int meses = TFuncaoGeral::IdadeEmMeses(nasc);
    const int idadeMaxima = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("IdadeMax_Vacina"), 18);
    // With a limit of 18, 216 months make exactly 18.0 and are still checked, while 217 are not.
    // Dividing by 12.0 keeps the fraction, and a setting of 0 counts as 18.
    if (meses / 12.0 > (idadeMaxima == 0 ? 18 : idadeMaxima)) return false;
    const QString pac = paciente.trimmed().isEmpty() ? QStringLiteral("0") : paciente.trimmed();
    TClientDataSet* ds = dmGeral->SDS4;
    for (const auto& vacina : vacinas) {
        // A tipo that already has a history row for the patient is skipped; otherwise its Idade is
        // compared with the age in months. The test is strict: with Idade 2 a child of 2 months is
        // on time and one of 3 is overdue. The first overdue dose ends the search, so one message
        // appears at most.
        for (int tipo = 0; tipo <= 4; ++tipo) {
            if (consulta(&TFuncaoGeral::AbreSQL4,
                         QStringLiteral("Select h.data from Vacina_Cal c  inner join vacina_his h on h.coddose = c.cod  "
                                        "Where c.tipo = ? and c.codvacina = ?  and h.codpac = ?"),
                         {tipo, vacina.first, pac})
                > 0)
                continue;
            if (consulta(&TFuncaoGeral::AbreSQL4,
                         QStringLiteral("Select Idade from Vacina_Cal c where tipo = ? and c.codvacina = ?"),
                         {tipo, vacina.first})
                    > 0
                && ds->FieldByName(QStringLiteral("IDADE"))->AsInteger() < meses) {
                TFuncaoGeral::Mensagem(QStringLiteral("Vacina [") + vacina.second + QStringLiteral("] está atrasada"));
                return valorAtrasada;
            }
        }
    }
    return false;
}

// The order of the steps matters: cnsDefinitivo and cnsProvisorio read 15 digits unchecked, so the
// length test and SoDigitos come before them. The lookup of another patient comes last, with a
// number already found valid.
bool TFuncaoLocalDiversos::ValidaCNS(const QString& numero, const QString& paciente, bool ehPaciente, bool mensagens)
{
    // Refusals go through this helper, so one return both reports and answers false. The lookup of
    // another patient with the same card runs only when mensagens is on, so a silent call tests
    // the number alone.
    auto recusa = [mensagens](const QString& m) {
        if (mensagens) TFuncaoGeral::Mensagem(m);
        return false;
    };
    const QString n = numero.trimmed();
    // 1.
    if (n.isEmpty()) {
        // An empty number is accepted unless the parameter for that kind of person is S:
        // SUS_Obrigatorio for patients, CNS_Obrigatorio for professionals.
        if (ehPaciente)
            return flag("SUS_Obrigatorio") == QLatin1String("S") ? recusa(QStringLiteral("Cartão do SUS é obrigatório")) : true;
        return flag("CNS_Obrigatorio") == QLatin1String("S")
            ? recusa(QStringLiteral("Número do CNS do Profissional é obrigatório"))
            : true;
    }
    // 2.
    if (n.size() != 15 || n == QLatin1String("000000000000000"))
        return recusa(QStringLiteral("Número do Cartão do SUS Inválido"));
    // 3.
    if (!SoDigitos(n) || !(cnsDefinitivo(n) || cnsProvisorio(n)))
        return recusa(QStringLiteral("Número do ") + (ehPaciente ? QStringLiteral("Cartão do SUS") : QStringLiteral("CNS do Profissional"))
                      + QStringLiteral(" inválido."));
    // 4.
    if (ehPaciente && mensagens && !paciente.trimmed().isEmpty()
        && consulta(&TFuncaoGeral::AbreSQL1,
                    QStringLiteral("Select nome_pacientes from pacientes where codi_pacientes <> ? and nsus = ?"),
                    {paciente.trimmed(), n})
            > 0)
        return recusa(QStringLiteral("Cartão do SUS já existente para ")
                      + dmGeral->SDS1->FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString());
    // 5.
    return true;
}

// True means that the attendance must not go on: either Bloq_Outro_Municipio blocks it or the user
// answers No. A patient who is not found, or whose row cannot be read, gives false.
bool TFuncaoLocalDiversos::PacienteOutroMunicipio(const QString& paciente)
{
    if (flag("Outro_Municipio") == QLatin1String("N")) return false;
    // The patient keeps the municipality as text: compared as text, so an odd
    // value never breaks the join.
    if (consulta(&TFuncaoGeral::AbreSQL1,
                 QStringLiteral("SELECT p.Codi_Cidades, c.Nome_Cidades FROM pacientes p  left join Cidades c on "
                                " cast(c.Codi_Cidades as varchar(11)) = trim(p.Codi_Cidades) WHERE p.codi_pacientes = ?"),
                 {paciente.trimmed()})
        == 0)
        return false;
    TClientDataSet* ds = dmGeral->SDS1;
    const QString cidade = texto(ds, QStringLiteral("CODI_CIDADES"));
    if (dmConexao && mesmoMunicipio(cidade, dmConexao->PrefeituraCidade)) return false;
    // The left join keeps the patient's row when no city matches, so the warning can appear
    // without a city name.
    const QString aviso = QStringLiteral("Paciente cadastrado em [")
        + ds->FieldByName(QStringLiteral("NOME_CIDADES"))->AsString() + QStringLiteral("].");
    if (flag("Bloq_Outro_Municipio") == QLatin1String("S")) {
        TFuncaoGeral::Mensagem(aviso);
        return true;
    }
    return Dialogs::message(TMsgIcon::Question, QStringLiteral("Morvexa"), aviso + QStringLiteral(" Continuar o atendimento?"),
                            mbYes | mbNo)
        == mbNo;
}

bool TFuncaoLocalDiversos::PacienteAlergico(const QString& paciente, const QString& medicamento)
{
    const QString pac = paciente.trimmed().isEmpty() ? QStringLiteral("0") : paciente.trimmed();
    const QString med = medicamento.trimmed().isEmpty() ? QStringLiteral("0") : medicamento.trimmed();
    if (flag("Paciente_Alergia") == QLatin1String("N")) return false;
    int linhas;
    try {
        // Called directly, because consulta would hide the failure that the handler below must
        // treat as an allergy.
        linhas = TFuncaoGeral::AbreSQL1(QStringLiteral("Select p.med, m.nomeabr from pacxale p  inner join medic m on m.cod = p.med "
                                                       " where p.pac = ? and p.med = ?"),
                                        {pac, med});
    } catch (const DbError& e) {
        // An allergy that could not be read is never taken for "none".
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível verificar as alergias do paciente.\r\n") + e.message());
        return true;
    }
    if (linhas == 0) return false;
    TFuncaoGeral::Mensagem(QStringLiteral("Paciente possui ALERGIA a ")
                           + dmGeral->SDS1->FieldByName(QStringLiteral("NOMEABR"))->AsString());
    return true;
}

// ---------------------------------------------------------------- warehouse filter of stock reports

void TFuncaoLocalDiversos::PreencheAlmoxRelatorio(QCheckBox* check, QLineEdit* edit)
{
    // For a master user, or without Relat_Almox_Autor on S, the controls stay as they are.
    // Otherwise the box is ticked and the edit filled with the permitted codes, which is the state
    // ValidaAlmoxRelatorio expects.
    if (TFuncaoGeral::UsuarioMaster() || flag("Relat_Almox_Autor") != QLatin1String("S")) return;
    if (check) check->setChecked(true);
    if (edit) edit->setText(TFuncaoGeral::RemoveParenteses(almoxarifadosDoUsuario()));
}

bool TFuncaoLocalDiversos::ValidaAlmoxRelatorio(QCheckBox* check, QLineEdit* edit)
{
    if (TFuncaoGeral::UsuarioMaster() || flag("Relat_Almox_Autor") != QLatin1String("S")) return true;
    // An unticked box counts as no selection even when the edit still holds codes.
    if (!check || !check->isChecked() || !edit || edit->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum almoxarifado foi selecionado"), check);
        return false;
    }
    // A code refused on leaving the edit may still be in it: checked again
    // here, ranges expanded, so it never prints.
    const QString permitidos = almoxarifadosDoUsuario();
    // Codes are tested one by one: a range standing for 1, 2 and 3 is refused when 2 is not
    // permitted.
    for (const QString& codigo : TFuncaoGeral::SeparaLista(edit->text(), QStringLiteral(","), true)) {
        if (!TFuncaoGeral::EstaNaLista(codigo, permitidos)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado [") + codigo + QStringLiteral("] não autorizado"), edit);
            return false;
        }
    }
    return true;
}

void TFuncaoLocalDiversos::ValidaAlmoxDigitados(QLineEdit* edit)
{
    if (!edit) return;
    // Runs before the parameter is read, so the commas are adjusted whatever its value, and the
    // tests below read the adjusted text.
    TFuncaoGeral::AjustaVirgulas(edit);
    if (flag("Relat_Almox_Autor") != QLatin1String("S")) return;
    if (edit->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado deve ser informado"), edit);
        return;
    }
    const QString permitidos = almoxarifadosDoUsuario();
    // The first refused code ends the check with a message. Nothing is returned, so
    // ValidaAlmoxRelatorio has to test the edit again before printing.
    for (const QString& codigo : TFuncaoGeral::SeparaLista(edit->text(), QStringLiteral(","), true)) {
        if (!TFuncaoGeral::EstaNaLista(codigo, permitidos)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado [") + codigo + QStringLiteral("] não autorizado"), edit);
            return;
        }
    }
}

void TFuncaoLocalDiversos::PesquisaAlmoxarifado(QCheckBox* check, QLineEdit* edit)
{
    if (!check || !check->isChecked()) return;
    QString sql = QStringLiteral("Select codi_almoxarifado as Cod, nome_almoxarifado as Nome from almoxarifados ");
    if (flag("Relat_Almox_Autor") == QLatin1String("S")) {
        // The session list, rebuilt from its whole numbers.
        QStringList codigos;
        // The codes go into the SQL text itself and not in as parameters, so a piece that is not a
        // whole number is dropped: 1, x, 3 becomes 1,3.
        for (const QString& c : TFuncaoGeral::RemoveParenteses(almoxarifadosDoUsuario()).split(QLatin1Char(','))) {
            bool ok = false;
            const qint64 n = c.trimmed().toLongLong(&ok);
            if (ok) codigos << QString::number(n);
        }
        if (!codigos.isEmpty())
            sql += QStringLiteral(" where codi_almoxarifado in (") + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += QStringLiteral(" order by nome_almoxarifado");
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    // The column names must match the aliases Cod and Nome of the select.
    pesquisa->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Almoxarifado"), QStringLiteral("E"), 300);
    pesquisa->Pesquisa(QStringLiteral("Almoxarifados"), QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
    TFuncaoConfig::AcrescentaRetornoPesquisa(edit);
}

QString TFuncaoLocalDiversos::SQLFiltroTipoMedicamento(QCheckBox* check, const QString& lista, const QString& campoLista,
                                                       const QString& coluna)
{
    // The result is a piece of SQL that begins with AND, so the caller's query must already have a
    // where clause. coluna goes in as it is and must be a column of that query. An empty result
    // means no filter.
    if (!check || !check->isChecked() || lista.trimmed().isEmpty()) return QString();
    // Codes and ranges as in every code list; anything else is refused.
    const QStringList codigos = TFuncaoGeral::SeparaLista(lista, QStringLiteral(","), true);
    const QString prefixo = dmConexao ? dmConexao->SQLTabNome : QString();
    if (prefixo.isEmpty() || consulta(&TFuncaoGeral::AbreSQL4, prefixo + QStringLiteral("'TIPO_MEDICAM'"), {}) == 0)
        return QString();
    TClientDataSet* ds = dmGeral->SDS4;
    // campo belongs to SDS4, so no other AbreSQL4 call may come before the last use of
    // valorDaLista.
    TField* campo = ds->FindField(campoLista.trimmed());
    // The list's value of a code, quoted; empty when the code is not listed.
    auto valorDaLista = [&](const QString& codigo) -> QString {
        if (!campo) return QString();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (texto(ds, QStringLiteral("COD")) == codigo) return TFuncaoGeral::TextoSQL(campo->AsString());
        return QString();
    };
    // A single code that is not listed gives no filter, unlike in the longer list below. With
    // coluna m.tipo and a code whose list value is B the result is AND (m.tipo = 'B').
    if (codigos.size() == 1 && !lista.contains(QLatin1Char(','))) {
        const QString valor = valorDaLista(codigos.first());
        if (valor.isEmpty()) return QString();
        return QStringLiteral(" AND (") + coluna + QStringLiteral(" = ") + valor + QStringLiteral(")");
    }
    // A code not in the list goes as typed (a checked number), quoted.
    QStringList termos;
    // For 1,2 where 1 has the value A and 2 is not listed, the result is AND ((m.tipo = 'A') OR
    // (m.tipo = '2')). The outer parentheses keep the OR from loosening the caller's other
    // conditions.
    for (const QString& codigo : codigos) {
        const QString valor = valorDaLista(codigo);
        termos << QLatin1Char('(') + coluna + QStringLiteral(" = ") + (valor.isEmpty() ? TFuncaoGeral::TextoSQL(codigo) : valor)
                + QLatin1Char(')');
    }
    if (termos.isEmpty()) return QString();
    return QStringLiteral(" AND (") + termos.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// ---------------------------------------------------------------- labels and lookups

QString TFuncaoLocalDiversos::NomeUnidadeMedida(const QString& codigo)
{
    // The || skips the query for an empty code. An unknown code and a failed read end in the same
    // label.
    if (codigo.trimmed().isEmpty()
        || consulta(&TFuncaoGeral::AbreSQL1, QStringLiteral("Select nome_unidades from unidadesdemedida where codi_unidades = ?"),
                    {codigo.trimmed()})
            == 0)
        return QStringLiteral("Não Informado");
    return dmGeral->SDS1->FieldByName(QStringLiteral("NOME_UNIDADES"))->AsString();
}

QString TFuncaoLocalDiversos::NomeFornecedor(const QString& codigo)
{
    if (codigo.trimmed().isEmpty()
        || consulta(&TFuncaoGeral::AbreSQL1,
                    QStringLiteral("Select nome_fornecedores from fornecedores where codi_fornecedores = ?"), {codigo.trimmed()})
            == 0)
        return QStringLiteral("Não Informado");
    return dmGeral->SDS1->FieldByName(QStringLiteral("NOME_FORNECEDORES"))->AsString();
}

QString TFuncaoLocalDiversos::TextoSexo(const QString& sexo)
{
    const QString s = sexo.trimmed().toUpper();
    if (s == QLatin1String("M")) return QStringLiteral("MASCULINO");
    if (s == QLatin1String("F")) return QStringLiteral("FEMININO");
    return QStringLiteral("Indefinido");
}

void TFuncaoLocalDiversos::SexoExtenso(const QString& sexo, QLineEdit* edit)
{
    if (edit) edit->setText(TextoSexo(sexo));
}

QString TFuncaoLocalDiversos::TextoRacaCor(const QString& raca)
{
    bool ok = false;
    // toInt gives 0 for a text that is no number, which falls to the default.
    switch (raca.trimmed().toInt(&ok)) {
    case 1: return QStringLiteral("Branca");
    case 2: return QStringLiteral("Preta");
    case 3: return QStringLiteral("Parda");
    case 4: return QStringLiteral("Amarela");
    case 5: return QStringLiteral("Indígena");
    default: return QStringLiteral("Indefinida");
    }
}

QString TFuncaoLocalDiversos::CalculaIMC(const QString& peso, const QString& altura)
{
    const double p = numero(peso), a = numero(altura);
    // Stops a division by zero, since numero gives 0 for a height it cannot read. A weight of 70
    // and a height of 1,75 give 70 / 3.0625 and the text 22,86.
    if (a <= 0) return QString();
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(QLocale::OmitGroupSeparator);
    return br.toString(p / (a * a), 'f', 2);
}

// ---------------------------------------------------------------- windows

void TFuncaoLocalDiversos::TeclaPesquisa(const QString& nomeForm, QAbstractButton* botao, int& tecla, bool maiuscula)
{
    // The key codes of the original key handlers (113, 114) and Qt's.
    const bool f2 = tecla == 113 || tecla == Qt::Key_F2;
    const bool f3 = tecla == 114 || tecla == Qt::Key_F3;
    if (f2 && botao) botao->click();
    if (f3 && !nomeForm.trimmed().isEmpty()) TFuncaoConfig::AbreForm(nomeForm.trimmed(), maiuscula ? 1 : 0, 0, 0);
}

void TFuncaoLocalDiversos::AbreRecepcao(const QString& atendimento)
{
    try {
        TFuncaoConfig::AbreForm(QStringLiteral("frmRecepcao"), 0, 0, 0);
        QWidget* form = TFuncaoConfig::LocalizaForm(QStringLiteral("frmRecepcao"));
        if (!form) return;   // not opened: the opener has said why
        // The controls are found by object name, so renaming one in frmRecepcao ends in the error
        // message below.
        auto* atendimentos = form->findChild<TClientDataSet*>(QStringLiteral("cdsAtendNovo"));
        auto* edtCodigo = form->findChild<QLineEdit*>(QStringLiteral("dbedtCodigo"));
        auto* edtData = form->findChild<QWidget*>(QStringLiteral("dbedtDataFAA"));
        if (!atendimentos || !edtCodigo || !edtData)
            throw std::runtime_error("A janela de recepção não tem o atendimento, o código ou a data.");
        if (atendimentos->State() != TDataSetState::dsEdit && atendimentos->State() != TDataSetState::dsInsert)
            atendimentos->Edit();
        // The focus must be in the code edit first, because moving it on to the date is what makes
        // the edit lose focus and load the attendance.
        edtCodigo->setFocus();
        edtCodigo->setText(atendimento.trimmed());
        // Leaving the code edit loads the attendance.
        edtData->setFocus();
    } catch (const EAbort&) {
        // Caught ahead of the other handlers and passed on, so an abort is not shown as an error.
        throw;
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- receipt printer

void TFuncaoLocalDiversos::AbrePortaImpressora(const QString& porta)
{
    // The port is closed before it is opened again, and a failure there is reported without
    // stopping the rest. The printer model is set before IniciaPorta runs.
    if (::FechaPorta() <= 0) TFuncaoGeral::Mensagem(QStringLiteral("Problemas ao fechar a porta de Comunicação."));
    ::ConfiguraModeloImpressora(4);
    ::IniciaPorta(porta.trimmed());
}
