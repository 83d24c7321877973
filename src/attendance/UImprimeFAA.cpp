/*
 * Prints or previews the sheet of one attendance, in one of the models 0 to 10 or as the
 * agreement's sheet. ImprimeFAA resets the shared ContextoFAA, fills it with names, address,
 * settings and the common query, and hands over to one builder. A builder opens a layout on its
 * query, sets labels and extra datasets, and prints; several first let escolheOdonto replace the
 * sheet with the odontology one. The builders take no arguments, so ContextoFAA must be filled
 * before they run. During static initialization the last lines hook the print into the reception
 * and consultation forms.
 */
#include "UImprimeFAA.h"

#include "UConsultaMedica.h"
#include "UDMConexao.h"
#include "UFichasFAA.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoLocal.h"
#include "UPerguntaFicha.h"
#include "URecepcao.h"

#include <QApplication>

// One global instance holds the state of the call in progress, so calls must not overlap: a second
// ImprimeFAA would overwrite what the first one's builder still reads.
TContextoFAA ContextoFAA;

namespace {

// Decodes the literal as UTF-8, so accented text such as "Não" stays right only while the compiler
// also stores these literals as UTF-8.
QString S(const char* t) { return QString::fromUtf8(t); }

DbConnection& db() { return dmConexao->SQLConexao; }

const QString kFormulario = QStringLiteral("Recepção");

QString nomeFuncionario(const QString& codigo)
{
    // An empty code gives an empty name without a query, which is how an attendance without a
    // nurse or a doctor passes through.
    if (codigo.trimmed().isEmpty()) return {};
    return db().selectValue(QStringLiteral("select nome from funcionarios where cod = ?"), {codigo.trimmed().toLongLong()})
        .toString();
}

bool flag(const char* nome)
{
    // Only the exact text "S" turns a setting on; "F", a lower-case "s" or an empty value counts
    // as off.
    return TFuncaoConfig::LeConfigAux(QString::fromLatin1(nome), QStringLiteral("F")) == QLatin1String("S");
}

QString titulo()
{
    const QString uf = dmConexao->PrefeituraUF;
    return uf == QLatin1String("RS") ? S("SIA/SUS-RS") : S("SIA/SUS-") + uf;
}

// The extended columns of models 1, 3, 2, 4, 7, 8, 9 and 10.
QString sqlEstendida(int modelo)
{
    // In these four models a dot and spaces come before the patient in NomePac, so patient 12
    // reads " .      12 - MARIA"; the other models start directly with the code.
    const bool comPonto = modelo == 1 || modelo == 3 || modelo == 9 || modelo == 10;
    // Select list and joins are kept as two strings in ContextoFAA so that columns can be appended
    // here before the joins are added. Every fragment of the list therefore begins with a comma
    // and every join with a space.
    QString sel = ContextoFAA.SelectFAA;
    sel += QStringLiteral(", '%1' || p.codi_pacientes || ' - ' || p.nome_pacientes as NomePac")
               .arg(comPonto ? QStringLiteral(" .      ") : QString());
    if (modelo == 1 || modelo == 3 || modelo == 10) sel += QStringLiteral(", p.nmae_pacientes as Mae");
    sel += QStringLiteral(
        ", u.codsia, us.nome as USUARIO_NOME, p.uf as ufpac, p.obse_pacientes, p.matric, tn.nome as NOME, "
        "a.cod as NroFAA, f2.codfamilia, f2.codpessoa");
    if (modelo == 8) sel += QStringLiteral(", a.hora");
    // Both subqueries use the same filter and order, so the microarea code and its description
    // come from the same home: the latest registered one the family has not left. A null
    // familia_mudou counts as 'N', still living there.
    sel += QStringLiteral(
        ", fam.cod as CodFam, fam.descricao as Fam_Desc, "
        "(select first 1 d.cod_microarea from domicilio_familia df inner join domicilio d on d.cod = df.cod_domicilio "
        " where df.cod_familia = fam.cod and coalesce(df.familia_mudou, 'N') = 'N' order by d.dt_cadastro desc) as cod_MICROAREA, "
        "(select first 1 mi.descricao from domicilio_familia df inner join domicilio d on d.cod = df.cod_domicilio "
        " left join microarea mi on mi.cod = d.cod_microarea "
        " where df.cod_familia = fam.cod and coalesce(df.familia_mudou, 'N') = 'N' order by d.dt_cadastro desc) as Micro_Desc");
    if (modelo == 9)
        sel += QStringLiteral(
            ", substring(trim(coalesce(p.nmae_pacientes, '') || ' e ' || coalesce(p.npai_pacientes, '')) from 1 for 150) "
            "as filiacao");
    if (modelo == 8) sel += QStringLiteral(", a.carater_cod as Carater_Cod");
    if (modelo == 4 || modelo == 7 || modelo == 8) sel += QStringLiteral(", pr.endereco, pr.cidade");
    QString from = ContextoFAA.FromFAA;
    // The aliases us, tn, f2 and fam used in the select list above are defined here, so the two
    // lists must change together. They are left joins, so an attendance without a family or a type
    // still prints.
    from += QStringLiteral(
        " left join usuarios us on us.codigo = a.usu left join tab_nome tn on tn.seq = a.tipoatend_cod "
        "left join familia2 f2 on f2.codpessoa = a.pac left join familia fam on fam.cod = f2.codfamilia "
        "left join funcionarios enf on enf.cod = a.enferm");
    // This join has no link to the attendance; it attaches the prefeitura row that has a uf, so
    // that its address and city can be printed. It must accompany the pr columns added for the
    // same three models.
    if (modelo == 4 || modelo == 7 || modelo == 8) from += QStringLiteral(" left join prefeitura pr on pr.uf is not null");
    // The one parameter is the FAA code. Ordering by a.data is allowed with "select distinct"
    // because a.data is in the select list.
    return sel + from + QStringLiteral(" where a.cod = ? order by a.data desc");
}

QString sqlComum()
{
    return ContextoFAA.SelectFAA + ContextoFAA.FromFAA + QStringLiteral(" where a.cod = ? order by a.data desc");
}

// Creates the layout, logs the query and opens its main dataset; an empty
// result releases it (with the message of the models that give one).
template <class T>
std::unique_ptr<T> abreFicha(const QString& sql, bool mensagem)
{
    // The query is kept because escolheOdonto later passes SQLFAA to the odontology sheet; a
    // builder must therefore come through here before it offers that choice.
    ContextoFAA.SQLFAA = sql;
    auto f = std::make_unique<T>();
    TFuncaoConfig::GravaComandoSQL(sql, kFormulario);
    f->cdsFicha->Close();
    f->cdsFicha->CommandText = sql;
    // The query must hold exactly one "?", which receives the attendance code as a number.
    f->cdsFicha->SetParams({ContextoFAA.Faa.trimmed().toLongLong()});
    f->cdsFicha->Open();
    // A sheet with rows passes to the caller, who owns it. On an empty result the layout is
    // destroyed on return and the caller gets null, which it must test before touching any label.
    if (!f->cdsFicha->IsEmpty()) return f;
    if (mensagem) TFuncaoGeral::Mensagem(S("Atenção, dados incompletos para emitir FAA ") + ContextoFAA.Faa);
    return nullptr;
}

// Each rule fixes two things: whether the nurse stands in when there is no doctor, and whether the
// FAA_Odonto setting must be on ("Parametro") or is ignored ("Sempre").
enum class TRegraOdonto { MedicoSempre, MedicoParametro, MedicoOuEnfSempre, MedicoOuEnfParametro };

// The odontology choice: true when the odontology sheet was printed in
// place of the FAA.
bool escolheOdonto(TRegraOdonto regra)
{
    ContextoFAA.Ficha = 1;
    // For example, with MedicoParametro and FAA_Odonto off, permitido is false and the question is
    // not asked even for specialty 30; with MedicoSempre the same doctor gets the question.
    const bool soMedico = regra == TRegraOdonto::MedicoSempre || regra == TRegraOdonto::MedicoParametro;
    const bool permitido = regra == TRegraOdonto::MedicoSempre || regra == TRegraOdonto::MedicoOuEnfSempre
                           || ContextoFAA.FAAOdonto;
    QString prof = ContextoFAA.Medico.trimmed();
    // The nurse counts only when the doctor is blank. With both present the doctor's specialty
    // decides, even under the two MedicoOuEnf rules.
    if (prof.isEmpty() && !soMedico) prof = ContextoFAA.Enfermeiro.trimmed();
    if (prof.isEmpty()) return false;
    const auto esp = db().select(QStringLiteral("select codesp from funcesp where codfunc = ? group by codesp"),
                                 {prof.toLongLong()});
    // Only the first specialty row returned is compared with 30. A professional without
    // specialties leaves here too, which also protects the access to esp[0].
    if (esp.isEmpty() || esp[0][0].toInt() != 30 || !permitido) return false;
    ContextoFAA.Ficha = PerguntaFicha();
    // An answer other than 0 keeps the FAA, so the caller goes on to print its own sheet.
    if (ContextoFAA.Ficha != 0) return false;
    // The odontology sheet runs the builder's own query again in a separate dataset. Returning
    // true afterwards tells the builder to stop, otherwise both sheets would come out.
    ImprimeFichaOdonto(ContextoFAA.SQLFAA);
    return true;
}

// Sets the labels shared by models 1, 2, 3, 9 and 10. Model 9 replaces one of them afterwards, so
// this has to run before a builder's own labels.
void rotulosPadrao(TFichaFAA& f, bool mascara)
{
    f.Rotulo(QStringLiteral("qrlTitulo"), titulo());
    f.Rotulo(QStringLiteral("qrlUF"), dmConexao->PrefeituraUF);
    f.Rotulo(QStringLiteral("qrlNroAtend"), ContextoFAA.NumeroFAA);
    // The mask is left to the layout where it is not wanted, as in models 2 and 9.
    if (mascara) f.Rotulo(QStringLiteral("qrlMascara"), QStringLiteral("  .  .       . "));
    f.Rotulo(QStringLiteral("qrlEndUnidade"), ContextoFAA.EnderecoUnidade);
    f.Rotulo(QStringLiteral("qrlMedico"), ContextoFAA.NomeMedico);
    f.Rotulo(QStringLiteral("qrlEnfermeiro"), ContextoFAA.NomeEnfermeiro);
    f.Rotulo(QStringLiteral("qrlMunicipio"), dmConexao->NomeCidade);
}

// Copies the values that the layout reads as plain fields rather than labels. The dataset must be
// open and not empty, because the reason is taken from its first row.
void camposPublicos(TFichaFAA& f)
{
    f.Modelo = QString::number(ContextoFAA.Modelo);
    f.CodPac = ContextoFAA.Paciente;
    f.CodMedico = ContextoFAA.Medico;
    f.cdsFicha->First();
    f.Motivo = f.cdsFicha->FieldByName(QStringLiteral("MOT"))->AsString();
}

// Opens a secondary dataset, or a main one outside abreFicha. Parameters are positional, so params
// must follow the order of the "?" marks; loga is false where the caller has already logged the
// query or does not want it logged.
void abreDataSet(TClientDataSet* ds, const QString& sql, const QVariantList& params, bool loga)
{
    if (loga) TFuncaoConfig::GravaComandoSQL(sql, kFormulario);
    ds->Close();
    ds->CommandText = sql;
    ds->SetParams(params);
    ds->Open();
}

// %1 takes extra columns, starting with a comma, and %2 an extra condition, starting with " and";
// both may be empty. The limit of six counts procedures, not attendances: a visit with four
// procedures uses four of the six rows. An added condition with a "?" needs its value after the
// patient's.
const char* const kHistProced =
    "select first 6 a.cod, a.pac, a.data, a.mot, a.pressao1, a.pressao2, a.peso, a.temp, a.altura, a.hgt, "
    "f.nome as nomefunc, p.codproced, pr.nome as nomepro, c.pront%1 "
    "from atendnovo a inner join atprocednovo p on p.codat = a.cod "
    "left join funcionarios f on f.cod = p.func left join procednovo pr on pr.codigo = p.codproced "
    "left join consultanovo c on c.codrep = a.cod "
    "where a.pac = ?%2 order by a.data desc, a.cod desc, p.codigo";

// Returns the query for the patient's last n dispensed items. A distribution with three medicines
// takes three of the n rows, since the join goes down to the item.
QString sqlDispensacoes(int n)
{
    return QStringLiteral(
               "select first %1 d.data, d2.qtd, u.sigla, m.nomeabr from distrib d "
               "inner join distrib2 d2 on d2.coddistr = d.cod inner join medic m on m.cod = d2.codmed "
               "left join unidadesdemedida u on u.codi_unidades = m.umed where d.codpa = ? "
               "order by d.data desc, d.cod desc")
        .arg(n);
}

} // namespace

// ---------------------------------------------------------------- helpers

QString FormataNumeroFAA(const QString& codigo)
{
    // Code "12345" becomes "00000000012345" and then "0000000-0012345". A longer code is not cut:
    // with 15 digits, 8 follow the dash. An empty code gives all zeros.
    const QString z = codigo.trimmed().rightJustified(14, QLatin1Char('0'));
    return z.left(7) + QStringLiteral("-") + z.mid(7);
}

int PerguntaFicha()
{
    // Without an active window the parent is null and the dialog simply opens without an owner.
    TfrmPerguntaFicha dialogo(QApplication::activeWindow());
    return dialogo.Pergunta();
}

void ImprimeFichaOdonto(const QString& sql)
{
    auto f = std::make_unique<Tfrm_impressao_faa_odonto>();
    // The query is logged here, so abreDataSet is told not to log it a second time.
    TFuncaoConfig::GravaComandoSQL(sql, kFormulario);
    abreDataSet(f->cdsFicha, sql, {ContextoFAA.Faa.trimmed().toLongLong()}, false);
    // With no row there is nothing to fill the labels from, so the sheet ends without printing.
    if (f->cdsFicha->IsEmpty()) return;
    f->cdsFicha->First();
    f->Rotulo(QStringLiteral("qrlNroAtend"), ContextoFAA.NumeroFAA);
    // A missing birth date leaves the age blank instead of computing one from an invalid date.
    const QVariant nasc = f->cdsFicha->FieldByName(QStringLiteral("NASC_PACIENTES"))->Value();
    f->Rotulo(QStringLiteral("qrlIdade"),
              nasc.isNull() ? QString() : TFuncaoGeral::IdadeExtenso(nasc.toDate(), TFuncaoGeral::DataSessao()));
    // SexoExtensoRel writes its result into the Text member of the object it is given, so this
    // small local type takes the place of a report label and the value is then copied to the real
    // one.
    struct {
        QString Text;
    } sexo;
    TFuncaoLocal::SexoExtensoRel(f->cdsFicha->FieldByName(QStringLiteral("SEXO_PACIENTES"))->AsString(), &sexo);
    f->Rotulo(QStringLiteral("qrlSexo"), sexo.Text);
    f->Imprime(ContextoFAA.Visualiza);
}

// ---------------------------------------------------------------- the print

void ImprimeFAA(const QString& faa, const QString& medico, const QString& enfermeiro, const QString& paciente,
                const QString& unidade, const QString& modelo, const QString& convenio, bool visualiza)
{
    TContextoFAA& c = ContextoFAA;
    // 1.
    c = TContextoFAA();
    c.Faa = faa.trimmed();
    c.Medico = medico.trimmed();
    c.Enfermeiro = enfermeiro.trimmed();
    c.Paciente = paciente.trimmed();
    c.Unidade = unidade.trimmed();
    c.ModeloArgumento = modelo;
    c.Convenio = convenio;
    c.Visualiza = visualiza;
    c.NumeroFAA = FormataNumeroFAA(c.Faa);
    // 2.
    const auto config = db().select(QStringLiteral("select first 1 ficha, descfaa from config"));
    const QString ficha = config.isEmpty() ? QString() : config[0][0].toString();
    c.DescFAA = config.isEmpty() ? QString() : config[0][1].toString();
    // The model asked for wins over the configured one: "" with ficha "2" gives 2, while " 4 "
    // gives 4 whatever ficha holds. If both are blank, toInt fails and the message below appears.
    const QString textoModelo = (modelo.trimmed().isEmpty() ? ficha : modelo).trimmed();
    bool ok = false;
    c.Modelo = textoModelo.toInt(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(S("Modelo de FAA inválido: \"") + textoModelo
                               + S("\". Informe um número de 0 a 10 no modelo ou na configuração (ficha)."));
        return;
    }
    // 3.
    c.NomeMedico = nomeFuncionario(c.Medico);
    c.NomeEnfermeiro = nomeFuncionario(c.Enfermeiro);
    // 4.
    const auto ups = db().select(QStringLiteral("select u.razao, r.nome_ruas, u.num, u.compl from ups u "
                                                "left join ruas r on r.codi_ruas = u.lograd where u.cod = ?"),
                                 {c.Unidade.toLongLong()});
    if (!ups.isEmpty()) {
        c.RazaoUnidade = ups[0][0].toString();
        const QString rua = ups[0][1].toString(), num = ups[0][2].toString(), compl_ = ups[0][3].toString();
        // With street, number and complement this reads "Rua A, 120  Sala 2". When all three are
        // empty the address stays empty, so that no lone comma is printed.
        if (!rua.isEmpty() || !num.isEmpty() || !compl_.isEmpty())
            c.EnderecoUnidade = rua + QStringLiteral(", ") + num + QStringLiteral("  ") + compl_;
    }
    // 5.
    c.FAAOdonto = flag("FAA_Odonto");
    // 6.
    QString fNfan, fNome, fRua;
    // Models 1, 2 and 10 get blanks, and for the unit's name dots as well, in front of three
    // columns. The widths belong to those layouts; for any other model the fillers stay empty.
    if (c.Modelo == 1) {
        fNfan = QStringLiteral(".") + QString(11, QLatin1Char(' ')) + QStringLiteral(".  ");
        fNome = QString(7, QLatin1Char(' '));
        fRua = QString(13, QLatin1Char(' '));
    } else if (c.Modelo == 2 || c.Modelo == 10) {
        fNfan = QStringLiteral(".") + QString(11, QLatin1Char(' ')) + QStringLiteral(".") + QString(13, QLatin1Char(' '));
        fNome = QString(7, QLatin1Char(' '));
        fRua = QString(17, QLatin1Char(' '));
    }
    // An empty filler returns the bare column, and seven blanks give '       ' ||
    // p.nome_pacientes. The filler goes unescaped into an SQL literal, so it must not contain a
    // quote.
    const auto comFiller = [](const QString& filler, const QString& coluna) {
        return filler.isEmpty() ? coluna : QStringLiteral("'%1' || %2").arg(filler, coluna);
    };
    // 7.
    c.SelectFAA = QStringLiteral(
                      "select distinct a.cod, a.data, a.pac, a.unid, a.saturacao, a.PRANDIAL, a.altura, a.mot, a.pressao1, "
                      "a.pressao2, a.hgt, a.peso, a.temp, %1 as nfan, %2 as nome_pacientes, p.nsus, p.nmae_pacientes, "
                      "p.nume_pacientes, p.sexo_pacientes, p.nasc_pacientes, p.fone_pacientes, p.fone2, p.raca, "
                      "f.nome as nomefunc, %3 as nome_ruas, b.nome_bairros, c.nome_cidades")
                      .arg(comFiller(fNfan, QStringLiteral("u.nfan")), comFiller(fNome, QStringLiteral("p.nome_pacientes")),
                           comFiller(fRua, QStringLiteral("r.nome_ruas")));
    // The unit, the patient and the patient's city are inner joins: if one is missing, the
    // attendance gives no row and the builder finds an empty result. Doctor, street and district
    // may be missing. The builders reuse the aliases a, u, p, r and b in the text they add.
    c.FromFAA = QStringLiteral(
        " from atendnovo a inner join ups u on u.cod = a.unid inner join pacientes p on p.codi_pacientes = a.pac "
        "left join funcionarios f on f.cod = a.med left join ruas r on r.codi_ruas = p.codi_ruas "
        "left join bairros b on b.codi_bairros = p.codi_bairros inner join cidades c on c.codi_cidades = p.codi_cidades");
    // 8.
    if (flag("Impr_Convenio_FAA") && (c.Convenio == QLatin1String("IPE") || c.Convenio == QLatin1String("IPERGS"))) {
        ImprimeFAAConvenio();
        return;
    }
    // 9.
    switch (c.Modelo) {
    case 0: ImprimeFAAModelo0(); break;
    case 1:
    case 3: ImprimeFAAModelo1e3(); break;
    case 2: ImprimeFAAModelo2(); break;
    case 4: ImprimeFAAModelo4(); break;
    case 5: ImprimeFAAModelo5(); break;
    case 6: ImprimeFAAModelo6(); break;
    case 7: ImprimeFAAModelo7(); break;
    case 8: ImprimeFAAModelo8(); break;
    case 9: ImprimeFAAModelo9(); break;
    case 10: ImprimeFAAModelo10(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- builders

void ImprimeFAAModelo0()
{
    // Without the message flag, an empty result ends the print silently.
    auto f = abreFicha<Tfrm_impressao_faa>(sqlComum(), false);
    if (!f) return;
    f->Rotulo(QStringLiteral("qrlNroAtend"), ContextoFAA.NumeroFAA);
    f->Rotulo(QStringLiteral("profi"), ContextoFAA.NomeMedico);
    // These values are plain fields of the layout, not labels, and must be set before Imprime. A
    // null birth date leaves both the age and the date texts empty.
    f->cdsFicha->First();
    const QVariant nasc = f->cdsFicha->FieldByName(QStringLiteral("NASC_PACIENTES"))->Value();
    f->SexoCod = f->cdsFicha->FieldByName(QStringLiteral("SEXO_PACIENTES"))->AsString();
    f->IdadeTexto = nasc.isNull() ? QString() : TFuncaoGeral::IdadeExtenso(nasc.toDate(), TFuncaoGeral::DataSessao());
    f->NascimentoTexto = nasc.isNull() ? QString() : nasc.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    f->CodFAA = ContextoFAA.Faa;
    // The choice comes before the history, so its query does not run when the odontology sheet is
    // taken.
    if (escolheOdonto(TRegraOdonto::MedicoSempre)) return;
    // The history is the patient's last four consultations with a record text and at least one
    // procedure, by professionals holding a specialty outside the four listed.
    abreDataSet(f->cdsHistorico,
                QStringLiteral("select first 4 a.data, a.cod, a.mot, a.pressao1, a.pressao2, c.pront from atendnovo a "
                               "inner join consultanovo c on c.codrep = a.cod "
                               "inner join funcesp fe on fe.codfunc = a.med and fe.codesp not in (30, 71, 85, 86) "
                               "where a.pac = ? and c.pront is not null "
                               "and exists (select 1 from atprocednovo p where p.codat = a.cod) "
                               "order by a.data desc, a.cod desc"),
                {ContextoFAA.Paciente.toLongLong()}, true);
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAModelo1e3()
{
    // Models 1 and 3 share this layout and differ through ContextoFAA.Modelo: only model 1 has
    // fillers in the common columns.
    auto f = abreFicha<Tfrm_impressao_faa_padrao>(sqlEstendida(ContextoFAA.Modelo), true);
    if (!f) return;
    rotulosPadrao(*f, true);
    camposPublicos(*f);
    if (escolheOdonto(TRegraOdonto::MedicoOuEnfParametro)) return;
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAModelo2()
{
    auto f = abreFicha<Tfrm_impressao_faa_padraoPrefeitura>(sqlEstendida(2), true);
    if (!f) return;
    rotulosPadrao(*f, false);
    // Here the FAA_Odonto setting has no influence, and a nurse alone can bring up the question.
    if (escolheOdonto(TRegraOdonto::MedicoOuEnfSempre)) return;
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAModelo4()
{
    auto f = abreFicha<TqrFAApadrao2>(sqlEstendida(4), false);
    if (!f) return;
    f->NomeMedico = ContextoFAA.NomeMedico;
    f->NomeEnfermeiro = ContextoFAA.NomeEnfermeiro;
    f->Rotulo(QStringLiteral("qrlNroAtend"), ContextoFAA.NumeroFAA);
    f->Rotulo(QStringLiteral("qrlEndUnidade"), ContextoFAA.EnderecoUnidade);
    f->Rotulo(QStringLiteral("qrlMunicipio"), dmConexao->NomeCidade);
    f->Rotulo(QStringLiteral("qrlUF"), dmConexao->PrefeituraUF);
    const qint64 pac = ContextoFAA.Paciente.toLongLong();
    // Empty fillers leave the history without extra columns or conditions, so the current
    // attendance may appear in it and one parameter is enough.
    abreDataSet(f->cdsHistorico, QString::fromLatin1(kHistProced).arg(QString(), QString()), {pac}, true);
    abreDataSet(f->cdsMedicamentos, sqlDispensacoes(6), {pac}, false);
    // The heading takes the patient's code from the history itself, so with no history the label
    // keeps whatever the layout gives it.
    if (!f->cdsHistorico->IsEmpty()) {
        f->cdsHistorico->First();
        f->Rotulo(QStringLiteral("qrlHistorico"),
                  S("Histórico de Consultas do Paciente ") + f->cdsHistorico->FieldByName(QStringLiteral("PAC"))->AsString());
    }
    if (escolheOdonto(TRegraOdonto::MedicoSempre)) return;
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAModelo5()
{
    auto f = abreFicha<Tfrm_impressao_faa_his>(sqlComum(), false);
    if (!f) return;
    f->Rotulo(QStringLiteral("qrlNroAtend"), ContextoFAA.NumeroFAA);
    f->Rotulo(QStringLiteral("profi"), ContextoFAA.NomeMedico);
    // Passed after the labels but before printing: on true the layout f is discarded unprinted.
    if (escolheOdonto(TRegraOdonto::MedicoOuEnfSempre)) return;
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAModelo6()
{
    // The allergies are read before the sheet's query.
    QStringList alergias;
    for (const auto& l : db().select(QStringLiteral("select m.nome from pacxale x inner join medic m on m.cod = x.med "
                                                    "where x.pac = ?"),
                                     {ContextoFAA.Paciente.toLongLong()}))
        alergias << l[0].toString();
    // The composed address goes between the common columns and the joins. In SQL a null part makes
    // the whole concatenation null, so a patient without a street or district has no address here.
    const QString sql = ContextoFAA.SelectFAA
                        + QStringLiteral(", r.nome_ruas || ', nº: ' || p.nume_pacientes || ', Bairro: ' || b.nome_bairros "
                                         "as endereco")
                        + ContextoFAA.FromFAA + QStringLiteral(" where a.cod = ? order by a.data desc");
    auto f = abreFicha<Tfrm_impressao_faa_mod2>(sql, false);
    if (!f) return;
    f->cdsFicha->First();
    // The box follows the list: one recorded allergy is enough for "Sim", and no rows mark "Não"
    // and leave the list of names blank.
    f->Rotulo(QStringLiteral("qrlAlergia"), alergias.isEmpty() ? S("(     ) Sim  (  X  ) Não") : S("(  X  ) Sim  (     ) Não"));
    f->Rotulo(QStringLiteral("qrlAlergias"), alergias.join(QStringLiteral(", ")));
    f->Rotulo(QStringLiteral("qrlData"),
              TFuncaoGeral::FormataData(f->cdsFicha->FieldByName(QStringLiteral("DATA"))->Value().toDate()));
    f->Rotulo(QStringLiteral("qrlMedico"), f->cdsFicha->FieldByName(QStringLiteral("NOMEFUNC"))->AsString());
    const QVariant nasc = f->cdsFicha->FieldByName(QStringLiteral("NASC_PACIENTES"))->Value();
    f->Rotulo(QStringLiteral("qrlIdade"), nasc.isNull() ? QString() : QString::number(TFuncaoGeral::Idade(nasc.toDate())));
    // Only "F" marks the first box; any other value, an empty one included, marks M.
    f->Rotulo(QStringLiteral("qrlSexo"), f->cdsFicha->FieldByName(QStringLiteral("SEXO_PACIENTES"))->AsString() == QLatin1String("F")
                                             ? S("(  X  ) F   (     ) M")
                                             : S("(     ) F   (  X  ) M"));
    // The heading configured in descfaa wins. Otherwise it is built from the unit as "Posto
    // Central Rua A - 120, Centro", or just the unit's name when the unit is not given or not
    // found.
    QString cabecalho = ContextoFAA.DescFAA.trimmed();
    if (cabecalho.isEmpty()) {
        cabecalho = ContextoFAA.RazaoUnidade;
        if (!ContextoFAA.Unidade.isEmpty()) {
            const auto e = db().select(QStringLiteral("select r.nome_ruas, u.num, b.nome_bairros from ups u "
                                                      "left join ruas r on r.codi_ruas = u.lograd "
                                                      "left join bairros b on b.codi_bairros = u.bairro where u.cod = ?"),
                                       {ContextoFAA.Unidade.toLongLong()});
            if (!e.isEmpty())
                cabecalho += QStringLiteral(" ") + e[0][0].toString() + QStringLiteral(" - ") + e[0][1].toString()
                             + QStringLiteral(", ") + e[0][2].toString();
        }
    }
    f->Rotulo(QStringLiteral("qrlCabecalho"), cabecalho);
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAModelo7()
{
    // This model shares the extended query with model 4, including the prefeitura columns, but
    // reports an empty result with a message.
    auto f = abreFicha<Tfrm_impressao_faa_SIASUS>(sqlEstendida(7), true);
    if (!f) return;
    f->Rotulo(QStringLiteral("qrlEndUnidade"), ContextoFAA.EnderecoUnidade);
    f->Rotulo(QStringLiteral("qrlMunicipio"), dmConexao->NomeCidade);
    f->Rotulo(QStringLiteral("qrlUF"), dmConexao->PrefeituraUF);
    f->Rotulo(QStringLiteral("qrlNroAtend"), ContextoFAA.NumeroFAA);
    f->Rotulo(QStringLiteral("qrlMedico"), ContextoFAA.NomeMedico);
    if (escolheOdonto(TRegraOdonto::MedicoOuEnfSempre)) return;
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAModelo8()
{
    // abreFicha is not used here because it opens the query as soon as it creates the layout.
    // Logging, keeping SQLFAA and the message on an empty result are therefore repeated below.
    auto f = std::make_unique<TfrmFAA_SIASUS_TipoAtend>();
    // The labels are set before the query opens.
    f->Rotulo(QStringLiteral("qrlEndUnidade"), ContextoFAA.EnderecoUnidade);
    f->Rotulo(QStringLiteral("qrlMunicipio"), dmConexao->NomeCidade);
    f->Rotulo(QStringLiteral("qrlUF"), dmConexao->PrefeituraUF);
    const QString sql = sqlEstendida(8);
    ContextoFAA.SQLFAA = sql;
    TFuncaoConfig::GravaComandoSQL(sql, kFormulario);
    abreDataSet(f->cdsFicha, sql, {ContextoFAA.Faa.toLongLong()}, false);
    if (f->cdsFicha->IsEmpty()) {
        TFuncaoGeral::Mensagem(S("Atenção, dados incompletos para emitir FAA ") + ContextoFAA.Faa);
        return;
    }
    // The odontology choice is not offered in this model.
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAModelo9()
{
    auto f = abreFicha<Tfrm_impressao_faa_padraomod3>(sqlEstendida(9), true);
    if (!f) return;
    rotulosPadrao(*f, false);
    camposPublicos(*f);
    // This reads the unit of the session, dmConexao->CodigoUnidade, which may differ from the
    // attendance's unit held in ContextoFAA.
    const auto sessao = db().select(QStringLiteral("select u.nfan, r.nome_ruas, u.num, u.codsia from ups u "
                                                   "left join ruas r on r.codi_ruas = u.lograd where u.cod = ?"),
                                    {dmConexao->CodigoUnidade.toLongLong()});
    // Four null values stand in for a missing unit, so the indexes below stay valid and give empty
    // texts.
    const QVariantList us = sessao.isEmpty() ? QVariantList{QVariant(), QVariant(), QVariant(), QVariant()} : sessao[0];
    f->Rotulo(QStringLiteral("qrlUnidadeSessao"), QString(15, QLatin1Char(' ')) + dmConexao->NomeUnidade);
    // Replaces the address that rotulosPadrao wrote to the same label, so it must stay after that
    // call.
    f->Rotulo(QStringLiteral("qrlEndUnidade"),
              QString(16, QLatin1Char(' ')) + us[1].toString() + QStringLiteral(", ") + us[2].toString());
    f->Rotulo(QStringLiteral("qrlCodSiaSessao"), us[3].toString());
    const qint64 pac = ContextoFAA.Paciente.toLongLong();
    // One dispensed medicine of the type 'controlados', at any date, is enough for "Sim".
    const bool controlado =
        db().selectValue(QStringLiteral("select count(*) from distrib d inner join distrib2 d2 on d2.coddistr = d.cod "
                                        "inner join medic m on m.cod = d2.codmed "
                                        "inner join tab_nome tn on tn.seq = m.cod_tipo_medicamento "
                                        "where d.codpa = ? and lower(tn.nome) = 'controlados'"),
                         {pac})
            .toInt()
        > 0;
    f->Rotulo(QStringLiteral("qrlMedCont"), controlado ? S("Sim") : S("Não"));
    // The added condition keeps the current attendance out of its own history. Its "?" comes after
    // the patient's, hence the order pac, then Faa.
    abreDataSet(f->cdsHistorico,
                QString::fromLatin1(kHistProced).arg(QStringLiteral(", c.cid, c.cidsec"), QStringLiteral(" and a.cod <> ?")),
                {pac, ContextoFAA.Faa.toLongLong()}, true);
    abreDataSet(f->cdsMedicamentos, sqlDispensacoes(10), {pac}, false);
    abreDataSet(f->cdsBeneficios,
                QStringLiteral("select first 10 cb.data_solicitacao, b.descricao from cabmvbeneficio cb "
                               "inner join mvbeneficios mv on mv.codigo_cab = cb.codigo_cab "
                               "inner join beneficios b on b.codigo_beneficio = mv.codigo_beneficio "
                               "where cb.codigo_paciente = ? order by cb.data_solicitacao desc, cb.codigo_cab desc"),
                {pac}, false);
    // Only the doctor is considered here, and only with FAA_Odonto on; a nurse alone goes straight
    // to the FAA.
    if (escolheOdonto(TRegraOdonto::MedicoParametro)) return;
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAModelo10()
{
    // Follows the steps of models 1 and 3 on another layout, with the fillers that ImprimeFAA
    // prepares for model 10.
    auto f = abreFicha<Tfrm_impressao_faa_padraomod4>(sqlEstendida(10), true);
    if (!f) return;
    rotulosPadrao(*f, true);
    camposPublicos(*f);
    if (escolheOdonto(TRegraOdonto::MedicoOuEnfParametro)) return;
    f->Imprime(ContextoFAA.Visualiza);
}

void ImprimeFAAConvenio()
{
    auto f = std::make_unique<TfrmFAA_IPE>();
    const qint64 faa = ContextoFAA.Faa.toLongLong();
    // This sheet has its own query and does not use SelectFAA or FromFAA. The time gets its colon
    // here, "0830" becoming "08:30". The inner join on paciente_convenio means that a patient
    // without an agreement record gives no row and ends in the message below.
    abreDataSet(f->cdsFicha,
                QStringLiteral("select a.pac, a.cod, a.data, substring(a.hora from 1 for 2) || ':' || substring(a.hora from 3) "
                               "as hora, a.mot as motivo, p.nome_pacientes, pc.matricula, pc.cod_honorario "
                               "from atendnovo a inner join pacientes p on p.codi_pacientes = a.pac "
                               "inner join paciente_convenio pc on pc.paciente_cod = a.pac where a.cod = ?"),
                {faa}, false);
    if (f->cdsFicha->IsEmpty()) {
        TFuncaoGeral::Mensagem(S("Atenção, dados incompletos para emitir FAA ") + ContextoFAA.Faa);
        return;
    }
    // Medicines and materials are found through the tables that tie a distribution to this
    // attendance, not through the patient. Either list may be empty and the sheet still prints.
    abreDataSet(f->cdsMedicamentos,
                QStringLiteral("select m.cod, m.nome, m.nomeabr, d2.qtd from faa_distrib fd "
                               "inner join distrib d on d.cod = fd.distrib_cod inner join distrib2 d2 on d2.coddistr = d.cod "
                               "inner join medic m on m.cod = d2.codmed where fd.atend_cod = ?"),
                {faa}, false);
    abreDataSet(f->cdsMateriais,
                QStringLiteral("select m.cod, m.nome, m.nomeabr, d2.qtd from faa_distribmat fd "
                               "inner join distribmat d on d.cod = fd.distribmat_cod "
                               "inner join distribmat2 d2 on d2.coddistr = d.cod "
                               "inner join material m on m.cod = d2.codmat where fd.atend_cod = ?"),
                {faa}, false);
    f->Imprime(ContextoFAA.Visualiza);
}

// ---------------------------------------------------------------- the callers' hooks

namespace {

void imprimeDaRecepcao(const TImpressaoFAA& i)
{
    ImprimeFAA(i.Faa, i.Medico, i.Enfermeiro, i.Paciente, i.Unidade, i.Modelo, i.Convenio, i.Visualiza);
}

void imprimeDaConsulta(qint64 faa, qint64 medico, qint64 enfermeiro, qint64 unidade, qint64 paciente)
{
    // A zero code becomes an empty text, which the print takes as "no professional": "0" would
    // instead be looked up as an employee.
    const auto texto = [](qint64 v) { return v ? QString::number(v) : QString(); };
    // The empty model selects the configured one, the empty agreement rules out the agreement's
    // sheet, and the consultation always gets a preview.
    ImprimeFAA(QString::number(faa), texto(medico), texto(enfermeiro), QString::number(paciente), QString::number(unidade),
               QString(), QString(), true);
}

// The comma expression assigns both hooks while the constant is initialized, normally before main,
// so no form has to call an installer. It works only if this unit is linked into the program.
[[maybe_unused]] const bool instalado = (TfrmRecepcao::ImprimeFAA = imprimeDaRecepcao, TfrmConsultaMedica::ImprimeFAA = imprimeDaConsulta,
                        true);

} // namespace
