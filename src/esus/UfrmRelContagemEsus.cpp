/*
 * Builds the selection window from a TDefContagem, turns what the user picks into one statement
 * with positional parameters, and prints the sorted rows. The constructor walks kFiltros and
 * creates a list filter for each row whose column the definition names; m_filtros keeps them in
 * that order, and CondicoesDasListas walks it again to add the conditions. pImprimir validates,
 * builds the statement, reads the rows and prints them, while Linhas builds and fetches without
 * validating. The text of the statement and the list of values must grow together, since a value
 * is matched to its question mark only by position.
 */
#include "UfrmRelContagemEsus.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "ReportSource.h"
#include "UContagemEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "URelCadastro.h"
#include "UffmRelatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace ContagemEsus;

// Lets any printable character into a list edit (the list's own key filter
// takes only digits, commas and hyphens); F2 and the rest go on to it.
class TAceitaTexto : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the key here, and returning false hands it to the next filter or to the
    // edit. The object is cast unchecked, so install this only on a QLineEdit.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        auto* edit = static_cast<QLineEdit*>(o);
        // Backspace and Enter carry text that is not printable, so they fall through and keep
        // their usual effect. Ctrl and Alt combinations do too, which keeps copy and paste
        // working.
        if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            || edit->isReadOnly() || !edit->isEnabled())
            return false;
        // insert replaces any selected text, as ordinary typing would.
        edit->insert(t);
        return true;
    }
};

struct TFiltroDef {
    // The public pointer of the window that receives the filter once created; it stays null when
    // the report has no such filter.
    RelCadastro::TFiltroLista* TfrmRelContagemEsus::*membro;
    // The definition's field holding the column to filter on. It serves twice: null means the
    // filter is not created, otherwise its text goes into the condition.
    const char* TDefContagem::*campo;
    bool moradia;       // the person lives in a household of the listed micro-areas
    const char* nome;   // as named in a refusal
    const char* check;
    const char* legenda;
    const char* edit;
    const char* botao;
    const char* titulo;
    const char* sql;
    const char* campoNome;
    const char* tituloNome;
    int larguraNome;
    void (*pesquisa)(RelCadastro::TFiltroLista&);   // a search of more than a code and a name
};

// A search of more than a code and a name; the chosen key appended to the list.
struct TColunaPesquisa {
    const char* campo;
    const char* titulo;
    const char* alinhamento;
    int largura;
};
// chave and busca name columns of the search's statement, so each must match a column or alias of
// sql.
void pesquisaColunas(RelCadastro::TFiltroLista& f, const char* chave, const char* busca, const char* sql,
                     std::initializer_list<TColunaPesquisa> colunas)
{
    TfrmPesq_Generica pesquisa;
    for (const TColunaPesquisa& c : colunas)
        pesquisa.AdicionaColuna(QString::fromLatin1(c.campo), S(c.titulo), QString::fromLatin1(c.alinhamento), c.largura);
    const QString codigo = pesquisa.Pesquisa(f.titulo, QString::fromLatin1(chave), QString::fromLatin1(busca), S(sql), false);
    // An empty return means nothing was chosen, and the list already typed stays as it is.
    if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(f.edit, codigo);
}

// The active teams with their unit.
void pesquisaEquipe(RelCadastro::TFiltroLista& f)
{
    // The inner join leaves out a team whose unit is not in ups. The unit reads as code, dash and
    // razao, with nfan taking its place when razao is null.
    pesquisaColunas(f, "COD", "DESCRICAO",
                    "select eq.COD, eq.DESCRICAO, u.cod || ' - ' || coalesce(u.razao, nfan) as unidade from equipe eq "
                    "join ups u on (u.cod = eq.unidade) where eq.ATIVO = 'S'",
                    {{"COD", "Código", "C", 60}, {"DESCRICAO", "Descrição da Equipe", "", 270}, {"UNIDADE", "Unidade", "", 270}});
}

// The families with their responsible member.
void pesquisaFamilia(RelCadastro::TFiltroLista& f)
{
    // Both joins are inner, so a family without a member marked respons = 'S' is not offered, and
    // one with two such members appears twice under the same code.
    pesquisaColunas(f, "cod_familia", "nome_resp",
                    "select fa.cod as cod_familia, f2.codpessoa as cod_pessoa, p.nome_pacientes as nome_resp, "
                    "p.nsus as cartao_sus, fa.descricao from familia fa "
                    "inner join familia2 f2 on f2.codfamilia = fa.cod and f2.respons = 'S' "
                    "inner join pacientes p on p.codi_pacientes = f2.codpessoa order by fa.cod, fa.descricao",
                    {{"cod_familia", "Cod.Familia", "C", 60},
                     {"cod_pessoa", "Cod.Pessoa Resp.", "C", 60},
                     {"nome_resp", "Nome Pessoa Resp.", "", 150},
                     {"cartao_sus", "Cartão SUS", "", 100},
                     {"descricao", "Descr. Família", "", 150}});
}

// In the order of the query's parameters; a report has at most one of the
// two micro-area lists.
const TFiltroDef kFiltros[] = {
    {&TfrmRelContagemEsus::unidade, &TDefContagem::campoUnidade, false, "Unidade", "chkUnid", "Unidade:", "edtUnidade",
     "btnPesqUnid", "Unidades", "select up.cod as Cod, up.nfan as NFan from ups up order by up.nfan", "NFan", "Nome da UPS",
     270, nullptr},
    {&TfrmRelContagemEsus::profissional, &TDefContagem::campoProfissional, false, "Profissional", "chkProfissional",
     "Profissional:", "edtProfissional", "btnPesqProfissional", "Servidores",
     "Select distinct f.cod as Cod, f.nome as Nome from funcionarios f inner join funcesp e on e.codfunc = f.cod "
     "order by f.nome",
     "Nome", "Servidores", 300, nullptr},
    {&TfrmRelContagemEsus::paciente, &TDefContagem::campoPaciente, false, "Paciente", "chkPaciente", "Paciente:",
     "edtPaciente", "btnPesqPaciente", "Pacientes",
     "select pa.CODI_PACIENTES as Cod, pa.NOME_PACIENTES as Nome from pacientes pa where pa.ATIVO = 'S' "
     "order by pa.NOME_PACIENTES",
     "Nome", "Nome do Paciente", 270, nullptr},
    {&TfrmRelContagemEsus::equipe, &TDefContagem::campoEquipe, false, "Equipe", "chkEquipe", "Equipe:", "edtEquipe",
     "btnPesqEquipe", "Equipe", "", "Nome", "", 270, pesquisaEquipe},
    {&TfrmRelContagemEsus::microarea, &TDefContagem::pessoaMicroarea, true, "Microárea", "chkMicroarea", "Microárea:",
     "edtMicroarea", "btnPesqMicroarea", "Microárea", "select COD as Cod, DESCRICAO as Nome from microarea", "Nome",
     "Descrição Microárea", 270, nullptr},
    {&TfrmRelContagemEsus::microarea, &TDefContagem::campoMicroarea, false, "Microárea", "chkMicroarea", "Microárea:",
     "edtMicroarea", "btnPesqMicroarea", "Microárea", "select COD as Cod, DESCRICAO as Nome from microarea", "Nome",
     "Descrição Microárea", 270, nullptr},
    {&TfrmRelContagemEsus::local, &TDefContagem::campoLocal, false, "Local Atend.", "chkLocalAtend", "Local Atend.:",
     "edtLocalAtend", "btnPesqLocalAtend", "Local de Atendimento",
     "select COD as Cod, DESCRICAO as Nome from local_atendimento", "Nome", "Descrição", 270, nullptr},
    {&TfrmRelContagemEsus::familia, &TDefContagem::campoFamilia, false, "Família", "chkFamilia", "Família(s):",
     "edtFamilia", "btnPesqFamilia", "Família com Resp. Familiar", "", "Nome", "", 150, pesquisaFamilia},
};

// Ends in a dash so that the message appended to it reads as an item of a list.
const char* const kPrefixo = "Verifique as informações abaixo: \r\n\r\n- ";

} // namespace

// Ties a created filter to its row of kFiltros. The filter is held by pointer because the window's
// public members and the lambdas keep its raw address, which must not move when m_filtros grows.
struct TfrmRelContagemEsus::TFiltroCriado {
    const TFiltroDef* def;
    std::unique_ptr<RelCadastro::TFiltroLista> filtro;
};

// The definition is kept by reference, not copied, so it must outlive the window.
TfrmRelContagemEsus::TfrmRelContagemEsus(const TDefContagem& def, QWidget* parent) : TfrmSelRelBase(parent), m_def(def)
{
    setObjectName(QString::fromLatin1(def.nome));
    setWindowTitle(S(def.titulo));

    QGroupBox* cxPeriodo = Periodo(this, S(def.tituloPeriodo), dteDataInicial, dteDataFinal);

    // Created even for a report without shifts, because a derived window may add its own boxes to
    // it.
    linhaCaixas = new QHBoxLayout;
    if (def.campoTurno) {
        auto* cxTurno = new QGroupBox(QStringLiteral(" Turno"), this);
        auto* lt = new QHBoxLayout(cxTurno);
        chkTurnoManha = Marcada(cxTurno, lt, S("Manhã"), "chkTurnoManha");
        chkTurnoTarde = Marcada(cxTurno, lt, QStringLiteral("Tarde"), "chkTurnoTarde");
        chkTurnoNoite = Marcada(cxTurno, lt, QStringLiteral("Noite"), "chkTurnoNoite");
        linhaCaixas->addWidget(cxTurno);
    }

    auto* cxSelecao = new QGroupBox(S(" Seleção "), this);
    auto* ls = new QGridLayout(cxSelecao);
    int linha = 0;
    for (const TFiltroDef& fd : kFiltros) {
        // A null column skips the row. The two micro-area rows share the microarea member, so with
        // pessoaMicroarea null and campoMicroarea set only the second one creates the filter.
        if (!(def.*fd.campo)) continue;
        m_filtros.push_back({&fd, std::make_unique<RelCadastro::TFiltroLista>()});
        RelCadastro::TFiltroLista* f = m_filtros.back().filtro.get();
        this->*fd.membro = f;
        f->titulo = S(fd.titulo);
        f->sql = S(fd.sql);
        f->campoNome = QString::fromLatin1(fd.campoNome);
        f->tituloNome = S(fd.tituloNome);
        f->larguraNome = fd.larguraNome;
        // The function pointer is copied into the lambda, and f stays valid because the lambda is
        // stored inside the very filter it points to.
        if (fd.pesquisa) f->pesquisa = [f, pesquisa = fd.pesquisa] { pesquisa(*f); };
        RelCadastro::CriaFiltro(cxSelecao, ls, linha++, *f, fd.check, S(fd.legenda), fd.edit, fd.botao);
        // No length limit: the codes are bound one by one, and a limit would
        // silently cut the last code a search appends.
        f->edit->setFocusPolicy(Qt::ClickFocus);   // skipped by Tab
        if (def.editsAceitamTexto) {
            // Qt runs the filter installed last first, so this has to come after CriaFiltro to see
            // a key before a filter set there. The edit is the parent and deletes it.
            f->edit->installEventFilter(new TAceitaTexto(f->edit));
            ListaCodigos::LiberaTexto(f->edit);
        }
        // The search button follows the box (the edit follows it in CriaFiltro).
        connect(f->check, &QCheckBox::toggled, f->botao, [this, f](bool marcado) {
            f->botao->setEnabled(marcado);
            // Without desmarcarLimpa the codes stay in the edit and are there again when the box
            // is ticked back.
            if (!marcado && m_def.desmarcarLimpa) f->edit->clear();
        });
    }

    QGroupBox* cxSexo = nullptr;
    // The position of the items matters: MontaConsulta maps the ids 0, 1 and 2 to A, F and M.
    if (def.campoSexo)
        rgSexo = Radios(this, cxSexo, QStringLiteral("  Sexo"),
                        {QStringLiteral("Ambos"), QStringLiteral("Feminino"), QStringLiteral("Masculino")}, "rgSexo", 3);
    // Left empty here; a derived constructor fills it through LayoutExtra after this one has run.
    m_extra = new QVBoxLayout;
    QStringList ordens, grupos;
    // The items follow the definition's order because ordem and grupo use the checked id as an
    // index into the same vectors.
    for (const TOrdemDef& o : def.ordens) ordens << S(o.item);
    for (const TGrupoDef& g : def.grupos) grupos << S(g.item);
    QGroupBox* cxOrdem = nullptr;
    rgOrdem = Radios(this, cxOrdem, QStringLiteral("  Ordenar por  "), ordens, "rgOrdem", 1);
    QGroupBox* cxAgrupar = nullptr;
    rgAgrupar = Radios(this, cxAgrupar, QStringLiteral("  Agrupar por  "), grupos, "rgAgrupar", 1);

    // The base constructor must already have set a QVBoxLayout, as the cast is not checked.
    // Inserting from index 0 puts these boxes above whatever the base placed there.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    auto* linhaRadios = new QHBoxLayout;
    linhaRadios->addWidget(cxOrdem);
    linhaRadios->addWidget(cxAgrupar);
    int i = 0;
    lay->insertWidget(i++, cxPeriodo);
    lay->insertLayout(i++, linhaCaixas);
    lay->insertWidget(i++, cxSelecao);
    if (cxSexo) lay->insertWidget(i++, cxSexo);
    lay->insertLayout(i++, m_extra);
    lay->insertLayout(i++, linhaRadios);

    sdsPrefeitura = Prefeitura(this);
    montaRelatorio();
}

// Defined here because TFiltroCriado is complete only in this file, and destroying the vector
// needs the complete type.
TfrmRelContagemEsus::~TfrmRelContagemEsus() = default;

// Gives the position of a column in m_def.colunas, or -1 for a null or unknown name. The
// comparison is case-sensitive, so a misspelt key raises no error and merely behaves like an
// absent one.
int TfrmRelContagemEsus::coluna(const char* nome) const
{
    if (!nome) return -1;
    for (int i = 0; i < int(m_def.colunas.size()); ++i)
        if (qstrcmp(m_def.colunas[size_t(i)], nome) == 0) return i;
    return -1;
}

// Sets the state of edits and buttons directly, since toggled fires only when a tick changes and
// says nothing about the initial one. It runs after the base so that it reads the ticks as the
// base leaves them.
void TfrmRelContagemEsus::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    for (const TFiltroCriado& c : m_filtros) {
        c.filtro->edit->setEnabled(c.filtro->check->isChecked());
        c.filtro->botao->setEnabled(c.filtro->check->isChecked());
    }
}

// Lays out the report once, from the constructor; pImprimir later changes only whether the group
// header is visible. Positions are in millimetres.
void TfrmRelContagemEsus::montaRelatorio()
{
    TReport& r = ffmRelorioPadrao1->frxReport;
    TReportBand& ph = r.PageHeader(6);
    ph.Font.Bold = true;
    TReportBand& d = *ffmRelorioPadrao1->frxBndDados;
    for (const TColunaContagem& c : m_def.layout) {
        TReportItem& cab = ph.AddLabel(c.x, 0, c.largura, 5, S(c.titulo));
        const QString campo = QString::fromLatin1(c.campo);
        switch (c.tipo) {
        case TColunaContagem::Texto:
            d.AddField(c.x, 0, c.largura, 4, campo);
            break;
        case TColunaContagem::Direita:
            // The caption is aligned right as well, so it stands over its values.
            cab.right();
            d.AddField(c.x, 0, c.largura, 4, campo).right();
            break;
        case TColunaContagem::Data:
            d.AddField(c.x, 0, c.largura, 4, campo).format(TReportFormat::Date());
            break;
        case TColunaContagem::CodigoENome:
            // The code takes 12 mm and the name starts 1 mm after it. With x = 20 and largura =
            // 80, the code spans 20 to 32 and the name 33 to 100, so largura must be greater than
            // 13.
            d.AddField(c.x, 0, 12, 4, campo).right();
            d.AddField(c.x + 13, 0, c.largura - 13, 4, QString::fromLatin1(c.nome));
            break;
        case TColunaContagem::CodigoTracoNome: {
            const QString nome = QString::fromLatin1(c.nome);
            // Code and name form a single text, so there is no gap between them whatever the
            // code's length. The names are captured by value because the lambda runs at printing,
            // after this method has returned.
            d.AddCalc(c.x, 0, c.largura, 4, [campo, nome](const TReportRow& l) {
                return Texto(l.value(campo)) + QStringLiteral(" - ") + Texto(l.value(nome));
            });
            break;
        }
        }
    }
    ph.AddHLine(5.5);
    // GRUPO and CABECALHO are not columns of the query; pImprimir appends them to the field list,
    // and the names must be the same in both places.
    TReportGroup& g = r.AddGroup(QStringLiteral("GRUPO"));
    TReportBand& cab = g.Header(6);
    cab.Name = QStringLiteral("GroupHeader1");
    cab.AddField(0, 0, 190, 5, QStringLiteral("CABECALHO")).named(QStringLiteral("frxMemAgrupamento")).bold().underline();
    TReportBand& rod = g.Footer(6);
    rod.Name = QStringLiteral("GroupFooter1");
    // Starts at 110 and is 80 wide, so the count ends at 190, the right edge of the group header.
    rod.AddCount(110, 0.5, 80, 5).prefix(QStringLiteral("Quantidade: ")).format(TReportFormat::Thousands(0)).right().bold();
}

void TfrmRelContagemEsus::Recusa(const QString& texto) const
{
    Aviso(m_def.prefixado ? S(kPrefixo) + texto : texto);
}

// Checks the shifts, then the report's own rules, then the period, and stops at the first refusal
// so that one message is shown at a time.
bool TfrmRelContagemEsus::ValidaFiltros()
{
    // The pointer is tested first because the shift boxes are null in a report without shifts; the
    // three are created together, so one test covers them.
    if (chkTurnoManha && !m_def.turnoLivre && !chkTurnoManha->isChecked() && !chkTurnoTarde->isChecked()
        && !chkTurnoNoite->isChecked()) {
        Recusa(QStringLiteral("Selecione ao menos um turno como filtro"));
        return false;
    }
    if (!ValidaProprios()) return false;
    const QDate ini = dteDataInicial->DateValue(), fim = dteDataFinal->DateValue();
    if (!ini.isValid() || !fim.isValid()) {
        Recusa(S("Informe o período"));
        return false;
    }
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    const char* recusa = nullptr;
    // Today itself is accepted, and so is a period of a single day. The future is tested before
    // the order: if today is the 10th, a period from the 12th to the 5th gets msgDataFutura.
    if (ini > hoje || fim > hoje)
        recusa = m_def.msgDataFutura;
    else if (fim < ini)
        recusa = "A data inicial não pode ser posterior a data final";
    if (!recusa) return true;
    Recusa(S(recusa));
    if (m_def.prefixado) FocaControleNaAba(dteDataInicial, nullptr);
    return false;
}

// On a refusal sql and params may already hold the conditions of earlier filters, so the caller
// must discard both.
bool TfrmRelContagemEsus::CondicoesDasListas(QString& sql, QVariantList& params)
{
    bool ok = true;
    for (const TFiltroCriado& c : m_filtros) {
        RelCadastro::TFiltroLista& f = *c.filtro;
        // The trimmed text is written back to the edit, so the user sees the change too.
        if (m_def.prefixado) f.edit->setText(f.edit->text().trimmed());
        const QString lista = ListaDoFiltro(f, S(c.def->nome), ok);
        if (!ok) return false;
        // Not null here, since the constructor created filters only for columns that are set.
        const QString campo = QString::fromLatin1(m_def.*c.def->campo);
        sql += c.def->moradia ? MoraNaMicroarea(campo, lista, params) : Condicao(campo, lista, params);
    }
    return true;
}

// The parameters go in the order dates, lists, shifts, the report's own conditions, sex. A step
// moved or added must move its text and its values alike.
bool TfrmRelContagemEsus::MontaConsulta(QString& sql, QVariantList& params)
{
    sql = S(m_def.sql);
    // Replaces whatever params held; the two dates answer the two question marks that end the
    // definition's statement.
    params = {dteDataInicial->DateValue(), dteDataFinal->DateValue()};
    if (!CondicoesDasListas(sql, params)) return false;
    if (m_def.campoTurno) {
        const QString t = QString::fromLatin1(m_def.campoTurno);
        // Each clause drops one shift unless its box is ticked. With only Manhã ticked, an M row
        // passes all three, a T row fails the second and an N row the third. A row with a null
        // shift passes only when all three are ticked. The cast gives the parameter a type, as it
        // is compared with a literal and not with a column.
        sql += QStringLiteral(" and (cast(? as char(1)) = 'S' or %1 <> 'M')"
                              " and (cast(? as char(1)) = 'S' or %1 <> 'T')"
                              " and (cast(? as char(1)) = 'S' or %1 <> 'N')")
                   .arg(t);
        params << SimNao(chkTurnoManha) << SimNao(chkTurnoTarde) << SimNao(chkTurnoNoite);
    }
    // An override must add one value for each question mark it writes, or the sex values after it
    // would shift.
    CondicoesProprias(sql, params);
    if (m_def.campoSexo) {
        // With no button checked the id is -1, and value falls back to A, meaning both.
        const QString sexo = QStringList{QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("M")}.value(
            rgSexo->checkedId(), QStringLiteral("A"));
        sql += QStringLiteral(" and (cast(? as char(1)) = 'A' or %1 = cast(? as char(1)))").arg(QString::fromLatin1(m_def.campoSexo));
        // Bound twice because the condition has two question marks: the first switches the filter
        // off for A, the second is compared with the column.
        params << sexo << sexo;
    }
    return true;
}

// The clamp turns the id -1 of an unchecked group into 0, the first item. The definition must have
// at least one group. Names left null become column -1.
TGrupoContagem TfrmRelContagemEsus::grupo() const
{
    const TGrupoDef& gd = m_def.grupos[size_t(qBound(0, rgAgrupar->checkedId(), int(m_def.grupos.size()) - 1))];
    return TGrupoContagem{gd.item, coluna(gd.chave), gd.rotulo, coluna(gd.codigo), coluna(gd.nome)};
}

// Same clamp as in grupo, so at least one order is required; the result is a column index, not the
// position of the radio button.
int TfrmRelContagemEsus::ordem() const
{
    const TOrdemDef& od = m_def.ordens[size_t(qBound(0, rgOrdem->checkedId(), int(m_def.ordens.size()) - 1))];
    return coluna(od.chave);
}

// Holds the whole result in memory to sort it, unlike the run-by-run reading in pImprimir.
QVector<QVariantList> TfrmRelContagemEsus::busca(const QString& sql, const QVariantList& params)
{
    QVector<QVariantList> linhas = dmConexao->SQLConexao.select(sql, params);
    OrdenaEAgrupa(linhas, grupo(), ordem());
    return linhas;
}

// Does not call ValidaFiltros, so a caller that wants the shifts and the period checked must do so
// first. recusado tells an empty result from a refused list, as both return no rows.
QVector<QVariantList> TfrmRelContagemEsus::Linhas(bool* recusado)
{
    QString sql;
    QVariantList params;
    const bool ok = MontaConsulta(sql, params);
    if (recusado) *recusado = !ok;
    return ok ? busca(sql, params) : QVector<QVariantList>();
}

void TfrmRelContagemEsus::pImprimir()
{
    TfrmSelRelBase::pImprimir();
    if (!ValidaFiltros()) return;
    QString sql;
    QVariantList params;
    if (!MontaConsulta(sql, params)) return;
    RegistraComando(sql, windowTitle());
    // The field names must follow the order of the values in a row: the query's columns first,
    // then the group's key and header text.
    QStringList campos;
    for (const char* c : m_def.colunas) campos << QString::fromLatin1(c);
    campos << QStringLiteral("GRUPO") << QStringLiteral("CABECALHO");
    // The rows reach the report sorted in bounded runs, never all in memory.
    TLinhasContagem linhas(campos, grupo(), ordem());
    if (!linhas.Le(dmConexao->SQLConexao, sql, params)) {
        const QString vazio = S("Nada para imprimir no período selecionado");
        Dialogs::message(TMsgIcon::Information, S("Informação"), m_def.prefixado ? S(kPrefixo) + vazio : vazio);
        return;
    }
    // Id 0 is the item without a break, and -1 counts as the same, matching the clamp in grupo.
    // Only the header is hidden; the footer still prints and then counts the whole report.
    const bool semQuebra = rgAgrupar->checkedId() <= 0;
    // Set on every print, in both directions, because the same report object is used again and
    // would otherwise keep the previous choice.
    for (const auto& g : ffmRelorioPadrao1->frxReport.Data().Groups()) g->Header().Visible = !semQuebra;
    Imprime(ffmRelorioPadrao1, sdsPrefeitura, S(m_def.tituloRelatorio), dteDataInicial, dteDataFinal, linhas);
}
